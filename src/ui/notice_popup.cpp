/*
 * Builds the notice popup's template and fills it with text. RegisterNoticePopup ties the builder
 * to the template's name; the builder leaves both labels empty, and whoever opens the popup then
 * calls Show on it.
 */
#include "ui/notice_popup.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/text_lines.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
// Places derive from the height: the title sits at 280 - 56 = 224, the button at -280 + 90 = -190.
constexpr Vec2 PANEL{600, 560};

void BuildNoticePopup(SceneObject& root) {
    auto* popup = root.AddComponent<NoticePopup>();
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL).preserveAspect = false;
    popup->title = &MakeLabel(root, "Title", "", {0, PANEL.y / 2 - 56}, {500, 70}, 46);
    popup->message = &MakeLabel(root, "Message", "", {0, 20}, {540, 300}, 26, ui_colors::TEXT_DARK, false);
    AnimatedButton& ok = MakeTextButton(root, "OK Button", "Sprites/UI/button_green", "OK",
                                        {0, -PANEL.y / 2 + 90}, {260, 100});
    ok.onClick.AddListener(PlayButtonClick);
    // The root must carry its Popup before this runs; the reference is checked again at the click.
    ok.onClick.AddListener([target = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = target.Get())
            p->Close();
    });
}
} // namespace

void NoticePopup::Show(const std::string& heading, const std::string& text) {
    if (TextLabel* label = title.Get())
        label->text = heading;
    if (TextLabel* label = message.Get())
        label->text = WrapText(text, LINE_LENGTH);
}

void RegisterNoticePopup(SceneService& scene) {
    RegisterPopupTemplate(scene, map_popups::NOTICE, PANEL, BuildNoticePopup);
}

} // namespace sprinkles
