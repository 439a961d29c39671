#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class SceneService;
class TextLabel;

namespace map_popups {
// A note to the player that needs an answer before play goes on, such as a save that could not be read.
inline const std::string NOTICE = "Prefabs/MapScene/Popups/NoticePopup";
} // namespace map_popups

// The map's notice popup ("NoticePopup(Clone)"): a title, a few lines of text and an OK button.
class NoticePopup : public Component {
public:
    // The characters that fit on one line of the message at its size.
    static constexpr std::size_t LINE_LENGTH = 34;

    Ref<TextLabel> title;
    Ref<TextLabel> message;

    // Shows this title and text, the text broken into lines between words.
    void Show(const std::string& heading, const std::string& text);
};

// Registers the notice popup's template.
void RegisterNoticePopup(SceneService& scene);

} // namespace sprinkles
