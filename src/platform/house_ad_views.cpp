/*
 * Builds the ad views out of scene objects with a canvas, image, label or button component.
 * MakeRootCanvas gives the root, AddPicture and AddText make the children, and the buttons, the
 * tag and the two Fill functions are put together from those. Nothing is kept between calls:
 * callers hold on to the returned references, and presses come back through the function given to
 * a button. Positions count from the parent's centre with y pointing up.
 */
#include "platform/components.hpp"
#include "platform/house_ad_shared.hpp"
#include "platform/resource_store.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

namespace {

const Color CAPTION = Color::Bytes(255, 255, 255);
const Color CAPTION_RIM = Color::Bytes(120, 40, 80);

// A pressable part of an ad card: calls its function when the pointer goes down on it.
class HouseAdButton : public Component {
public:
    // May be empty, in which case a press does nothing.
    std::function<void()> onPress;
    void OnPointerDown(const PointerEvent&) override {
        if (onPress)
            onPress();
    }
    bool HandlesPointer() const override { return true; }
};

} // namespace

namespace house_ad_views {

SceneObject& MakeRootCanvas(SceneService& scene, const std::string& name, int sortOrder, float stripHeight) {
    SceneObject* root = scene.Create(name);
    // Keeps the ad in place when the game changes screens, so whoever made the root also has to
    // destroy it.
    root->dontDestroyOnLoad = true;
    // A strip height of 0 selects the full 1280 pixels, while 100 gives a root of 720 x 100. The
    // canvas receives the height as given, 0 included.
    root->rectSize = {720, stripHeight > 0 ? stripHeight : 1280};
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->bannerStripHeight = stripHeight;
    return *root;
}

SceneObject& AddPicture(HouseAdService::Shared& shared, SceneObject& parent, const std::string& name,
                        const std::string& sprite, Vec2 position, Vec2 size, bool takesHits) {
    SceneObject* object = shared.scene.Create(name, &parent);
    object->localPosition = {position.x, position.y, 0};
    object->rectSize = size;
    auto* image = object->AddComponent<UIImage>();
    // An empty sprite name skips the load and leaves the image without a sprite.
    if (!sprite.empty())
        image->sprite = shared.resources.LoadSprite(sprite);
    // Plain decoration passes false here; the button functions pass true so that the picture can
    // be pressed.
    image->raycastTarget = takesHits;
    return *object;
}

TextLabel& AddText(SceneService& scene, SceneObject& parent, const std::string& name, const std::string& text,
                   Vec2 position, Vec2 size, float fontSize) {
    SceneObject* object = scene.Create(name, &parent);
    object->localPosition = {position.x, position.y, 0};
    object->rectSize = size;
    auto* label = object->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    // Every text starts with the same colour and rim; the label is returned so that a caller can
    // change them, as AddAdTag does.
    label->color = CAPTION;
    label->outline = true;
    label->outlineColor = CAPTION_RIM;
    return *label;
}

SceneObject& AddCloseButton(HouseAdService::Shared& shared, SceneObject& parent, Vec2 position,
                            std::function<void()> onPress) {
    SceneObject& button =
        AddPicture(shared, parent, "CloseButton", "Sprites/Ads/close_button", position, {84, 84}, true);
    button.AddComponent<HouseAdButton>()->onPress = std::move(onPress);
    return button;
}

SceneObject& AddTextButton(HouseAdService::Shared& shared, SceneObject& parent, const std::string& name,
                           const std::string& caption, Vec2 position, std::function<void()> onPress) {
    SceneObject& button =
        AddPicture(shared, parent, name, "Sprites/UI/button_pink", position, {260, 96}, true);
    // The button is a picture with a press component on it. The caption is a child of that
    // picture, so its offset is relative to the button and it moves along with it.
    button.AddComponent<HouseAdButton>()->onPress = std::move(onPress);
    AddText(shared.scene, button, "Text", caption, {0, 4}, {240, 90}, 34);
    return button;
}

void AddAdTag(SceneService& scene, SceneObject& parent, Vec2 position, float fontSize) {
    // The box is 1.4 times the font size high, so size 30 gets 42 pixels.
    TextLabel& tag = AddText(scene, parent, "AdTag", "Ad", position, {80, fontSize * 1.4f}, fontSize);
    tag.color = Color::Bytes(94, 42, 147);
    tag.outline = false;
}

void FillBanner(HouseAdService::Shared& shared, SceneObject& holder,
                const HouseAdSettings::Creative& creative, float height) {
    // Vertical measures scale with the strip while font sizes and horizontal places stay fixed. At
    // height 100 the icon is 80 square, the headline sits at 18, the line at -20 and the tag at
    // 33, which is 17 below the top edge.
    const float icon = height * 0.8f;
    AddPicture(shared, holder, "Icon", creative.icon, {-300, 0}, {icon, icon});
    AddText(shared.scene, holder, "Headline", creative.headline, {40, height * 0.18f}, {560, 44}, 34);
    AddText(shared.scene, holder, "Line", creative.line, {40, -height * 0.2f}, {560, 34}, 24);
    AddAdTag(shared.scene, holder, {335, height * 0.5f - 17}, 20);
}

// Adds only the promotion itself, with neither shade nor close button; a caller that wants those
// adds them to the same root. Card size and tag place match the rewarded card.
void FillCard(HouseAdService::Shared& shared, SceneObject& root, const HouseAdSettings::Creative& creative) {
    AddPicture(shared, root, "Card", "Sprites/Ads/card", {0, 0}, {640, 1040});
    AddPicture(shared, root, "Icon", creative.icon, {0, 130}, {360, 360});
    AddText(shared.scene, root, "Headline", creative.headline, {0, -150}, {560, 80}, 64);
    AddText(shared.scene, root, "Line", creative.line, {0, -240}, {580, 50}, 28);
    AddAdTag(shared.scene, root, {-244, 462}, 30);
}

} // namespace house_ad_views

} // namespace sprinkles
