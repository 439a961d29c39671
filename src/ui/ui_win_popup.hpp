#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

namespace sprinkles {

class SceneObject;
class TextLabel;
class UIImage;

// The level-won popup: level, final score, the coin bonus of the stars earned, the stars appearing
// one after another with their sounds and effects, then an interstitial advertisement.
class UIWinPopup : public Component {
public:
    Ref<TextLabel> levelText;
    Ref<TextLabel> scoreText;
    Ref<TextLabel> bonusText;
    // The three star pictures, hidden until the sequence shows them.
    Ref<UIImage> star1, star2, star3;
    // The main button's label.
    Ref<TextLabel> buttonText;
    // The main button's object.
    Ref<SceneObject> button;

    // Fills the labels, gives back the life the level took and starts the star sequence.
    void Start() override;
    // Shows the stars earned one after another, then the interstitial.
    Routine ShowStars();
    // Makes the map open the next level's popup when it starts (the main button).
    void MapAutoPopup();
    // Writes "ShareOnFacebookClicked" to the log; sharing is not offered otherwise.
    void ShareOnFacebook();

private:
    void RevealStar(const Ref<UIImage>& star, int number);
};

} // namespace sprinkles
