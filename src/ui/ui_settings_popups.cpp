#include "ui/ui_play_popups.hpp"

#include "audio/music_button.hpp"
#include "audio/sound_button.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/scene_transition.hpp"
#include "ui/sprite_swapper.hpp"
#include "ui/ui_settings_popup.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{560, 420};
constexpr float TITLE_Y = 150;
constexpr Vec2 ROUND_BUTTON{110, 110};

// Closes the popup the button belongs to.
void AddClose(AnimatedButton& button, SceneObject& root) {
    button.onClick.AddListener([popup = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = popup.Get())
            p->Close();
    });
}

AnimatedButton& MakeCloseButton(SceneObject& root) {
    return MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                          {PANEL_SIZE.x / 2 - 40, PANEL_SIZE.y / 2 - 40}, {86, 86});
}

// A sound or music switch: the icon carries the switch and its two pictures; one press flips
// the switch and the picture together.
template <class Switch>
void MakeSwitch(SceneObject& root, const std::string& name, Vec2 position, const std::string& onIcon,
                const std::string& offIcon) {
    AnimatedButton& button = MakeButton(root, name, "Sprites/UI/button_round_green", position, ROUND_BUTTON);
    UIImage& icon = MakeImage(button.Object(), "Icon", onIcon, {0, 3}, {60, 60});
    auto* swapper = icon.Object().AddComponent<SpriteSwapper>();
    swapper->enabledSprite = icon.sprite;
    swapper->disabledSprite = Engine::Get().resources.LoadSprite(offIcon);
    auto* toggle = icon.Object().AddComponent<Switch>();
    button.onClick.AddListener(PlayButtonClick);
    button.onClick.AddListener([toggle = Ref<Switch>(toggle), swapper = Ref<SpriteSwapper>(swapper)] {
        if (Switch* s = toggle.Get())
            s->Toggle();
        if (SpriteSwapper* picture = swapper.Get())
            picture->SwapSprite();
    });
}

void BuildSettingsPopup(SceneObject& root) {
    auto* settings = root.AddComponent<UISettingsPopup>();
    auto* toMap = root.AddComponent<SceneTransition>();
    toMap->scene = MAP_SCREEN;
    settings->toMap = toMap;
    MakeImage(root, "Panel", "Sprites/UI/popup_panel_small", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", "Settings", {0, TITLE_Y}, {400, 64}, 46);
    MakeSwitch<SoundButton>(root, "Sound Button", {-195, -30}, "Sprites/UI/icon_sound_on",
                            "Sprites/UI/icon_sound_off");
    MakeSwitch<MusicButton>(root, "Music Button", {-65, -30}, "Sprites/UI/icon_music_on",
                            "Sprites/UI/icon_music_off");
    const Ref<UISettingsPopup> popup = settings;
    AnimatedButton& replay = MakeIconButton(root, "Replay Button", "Sprites/UI/button_round_green",
                                            "Sprites/UI/icon_replay", {65, -30}, ROUND_BUTTON);
    replay.onClick.AddListener([popup] {
        if (UISettingsPopup* p = popup.Get())
            p->Replay();
    });
    AnimatedButton& map = MakeIconButton(root, "Map Button", "Sprites/UI/button_round_pink",
                                         "Sprites/UI/icon_map", {195, -30}, ROUND_BUTTON);
    map.onClick.AddListener([popup] {
        if (UISettingsPopup* p = popup.Get())
            p->GoToMap();
    });
    AnimatedButton& close = MakeCloseButton(root);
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
