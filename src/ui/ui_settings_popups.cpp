/*
 * Builds the settings popup of the play screen and registers it under its template path. The root
 * gets a UISettingsPopup and a SceneTransition to the map; the replay, map and close buttons call
 * the former through a shared Ref, and it uses the latter to leave. The three switches work apart
 * from it: each row has its own toggle, icon swapper and state pill, wired together by one
 * template.
 */
#include "ui/ui_play_popups.hpp"

#include "audio/music_button.hpp"
#include "audio/sound_button.hpp"
#include "platform/engine.hpp"
#include "platform/sprite_swapper.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/reduce_flashes_switch.hpp"
#include "ui/scene_transition.hpp"
#include "ui/ui_settings_popup.hpp"
#include "ui/ui_switch_row.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{600, 700};
constexpr float TITLE_Y = 284;
constexpr Vec2 ROUND_BUTTON{110, 110};
// The two ways out of the level, side by side in the upper half.
constexpr float ACTIONS_Y = 150;
// With buttons 110 wide at -110 and 110, their inner edges are at -55 and 55, which leaves a gap
// of 110.
constexpr float ACTIONS_X = 110;
// The switches, one row each, fill the lower half.
constexpr float FIRST_ROW_Y = -10;
// Rows are 92 high, so 104 leaves 12 between them. They stand at -10, -114 and -218; the last ends
// at -264, above the panel's bottom edge at -350.
constexpr float ROW_SPACING = 104;
constexpr Vec2 ROW_SIZE{520, 92};
constexpr Vec2 PILL_SIZE{110, 56};

// Closes the popup the button belongs to.
void AddClose(AnimatedButton& button, SceneObject& root) {
    // The Popup is fetched while building, so it must already be on the root. No sound is played
    // here; the caller's other listener has to do that.
    button.onClick.AddListener([popup = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = popup.Get())
            p->Close();
    });
}

AnimatedButton& MakeCloseButton(SceneObject& root) {
    return MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                          {PANEL_SIZE.x / 2 - 40, PANEL_SIZE.y / 2 - 40}, {86, 86});
}

// One switch as a row: its icon, its name and its state in words; a press anywhere on the row flips
// it. The icon carries the switch and, where it has one, the picture of the off state.
template <class Switch>
void MakeSwitchRow(SceneObject& root, const std::string& name, const std::string& caption, float y,
                   const std::string& onIcon, const std::string& offIcon) {
    // The whole row is the button, and the icon, label and pill are its children. Switch must be a
    // component with a Toggle method that UISwitchRow can hold as its toggle.
    AnimatedButton& button = MakeButton(root, name, "Sprites/UI/shop_product_row", {0, y}, ROW_SIZE);
    UIImage& icon = MakeImage(button.Object(), "Icon", onIcon, {-ROW_SIZE.x / 2 + 52, 0}, {60, 60});
    auto* swapper = icon.Object().AddComponent<SpriteSwapper>();
    // Taken from the icon while it still shows the on picture, which saves loading that path again
    // here.
    swapper->enabledSprite = icon.sprite;
    swapper->disabledSprite = Engine::Get().resources.LoadSprite(offIcon);
    auto* toggle = icon.Object().AddComponent<Switch>();
    TextLabel& label =
        MakeLabel(button.Object(), "Label", caption, {-35, 2}, {250, 50}, 31, ui_colors::TEXT_DARK, false);
    label.align = TextAlign::LEFT;
    // The pill's centre is at 260 - 55 - 16 = 189, so it ends 16 short of the row's right edge.
    UIImage& pill = MakeImage(button.Object(), "State", "Sprites/UI/button_green",
                              {ROW_SIZE.x / 2 - PILL_SIZE.x / 2 - 16, 0}, PILL_SIZE);
    pill.preserveAspect = false;
    TextLabel& state = MakeLabel(pill.Object(), "State Text", "On", {0, 2}, PILL_SIZE, 27);
    // The pill is built in its on look, green with "On", whatever the setting is; the row
    // component receives the toggle, the pill, its text and both backgrounds.
    auto* row = button.Object().AddComponent<UISwitchRow>();
    row->toggle = toggle;
    row->pill = &pill;
    row->stateText = &state;
    row->onSprite = pill.sprite;
    row->offSprite = Engine::Get().resources.LoadSprite("Sprites/UI/button_grey");
    button.onClick.AddListener(PlayButtonClick);
    // SwapSprite is not told the new state, so keep one swap paired with one Toggle for each
    // press, or picture and setting can drift apart.
    button.onClick.AddListener([toggle = Ref<Switch>(toggle), swapper = Ref<SpriteSwapper>(swapper)] {
        if (Switch* s = toggle.Get())
            s->Toggle();
        if (SpriteSwapper* picture = swapper.Get())
            picture->SwapSprite();
    });
}

// A round button with its name under it.
AnimatedButton& MakeAction(SceneObject& root, const std::string& name, const std::string& background,
                           const std::string& icon, const std::string& caption, float x) {
    AnimatedButton& button = MakeIconButton(root, name, background, icon, {x, ACTIONS_Y}, ROUND_BUTTON);
    // The caption is a child of the root, 82 below the button's centre, so moving or scaling the
    // button object leaves it in place.
    MakeLabel(root, name + " Caption", caption, {x, ACTIONS_Y - 82}, {200, 40}, 28, ui_colors::TEXT_DARK,
              false);
    return button;
}

void BuildSettingsPopup(SceneObject& root) {
    auto* settings = root.AddComponent<UISettingsPopup>();
    // Replay and map share this one transition; they differ only in what UISettingsPopup stores
    // before starting it.
    auto* toMap = root.AddComponent<SceneTransition>();
    toMap->scene = MAP_SCREEN;
    settings->toMap = toMap;
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", "Settings", {0, TITLE_Y}, {400, 64}, 46);
    const Ref<UISettingsPopup> popup = settings;
    AnimatedButton& replay = MakeAction(root, "Replay Button", "Sprites/UI/button_round_green",
                                        "Sprites/UI/icon_replay", "Replay", -ACTIONS_X);
    replay.onClick.AddListener([popup] {
        if (UISettingsPopup* p = popup.Get())
            p->Replay();
    });
    AnimatedButton& map = MakeAction(root, "Map Button", "Sprites/UI/button_round_pink",
                                     "Sprites/UI/icon_map", "Map", ACTIONS_X);
    map.onClick.AddListener([popup] {
        if (UISettingsPopup* p = popup.Get())
            p->GoToMap();
    });
    MakeSwitchRow<SoundButton>(root, "Sound Button", "Sound", FIRST_ROW_Y, "Sprites/UI/icon_sound_on",
                               "Sprites/UI/icon_sound_off");
    MakeSwitchRow<MusicButton>(root, "Music Button", "Music", FIRST_ROW_Y - ROW_SPACING,
                               "Sprites/UI/icon_music_on", "Sprites/UI/icon_music_off");
    // One picture for both states: the words say whether flashes are reduced.
    MakeSwitchRow<ReduceFlashesSwitch>(root, "Reduce Flashes Button", "Reduce flashes",
                                       FIRST_ROW_Y - 2 * ROW_SPACING, "Sprites/UI/icon_flash",
                                       "Sprites/UI/icon_flash");
    AnimatedButton& close = MakeCloseButton(root);
    // Closing takes two listeners: this one plays the cue and gives the board back, and AddClose
    // below closes the popup. Without this one the board would keep the state set when the popup
    // opened.
    close.onClick.AddListener([popup] {
        if (UISettingsPopup* p = popup.Get())
            p->CloseButtonClick();
    });
    AddClose(close, root);
}
} // namespace

void RegisterSettingsPopups(SceneService& scene) {
    RegisterPopupTemplate(scene, play_popups::SETTINGS, PANEL_SIZE, BuildSettingsPopup);
}

} // namespace sprinkles
