/*
 * Assembles the map screen: shared long-lived objects, music and popup registrations first, then a
 * canvas, the map controller and the pieces that hang on them. The controller is made before the
 * strip and the bar because both builders take it by reference, and the strip stores its level
 * list and scroll content in it.
 */
#include "app/map_layout.hpp"
#include "app/screen_common.hpp"
#include "app/screens.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"
#include "ui/help_step_layout.hpp"
#include "ui/map_popups.hpp"
#include "ui/map_scene.hpp"
#include "ui/notice_popup.hpp"
#include "ui/popup_opener.hpp"

namespace sprinkles {

namespace {
// The map controller's openers, one per popup it opens.
void AddOpeners(SceneObject& object, MapScene& map) {
    const std::pair<Ref<PopupOpener> MapScene::*, const std::string*> openers[] = {
        {&MapScene::levelPopup, &map_popups::LEVEL},
        {&MapScene::shopPopup, &map_popups::SHOP},
        {&MapScene::lifePopup, &map_popups::LIFE},
        {&MapScene::dailyRewardsPopup, &map_popups::DAILY_REWARDS},
        {&MapScene::luckySpinPopup, &map_popups::LUCKY_SPIN},
        {&MapScene::packagePopup, &map_popups::PACKAGE},
        {&MapScene::noticePopup, &map_popups::NOTICE},
    };
    // All the openers sit on one object and share a type, so the controller's field is what tells
    // them apart. A new popup needs a row in the table above and a matching field.
    for (const auto& [field, path] : openers) {
        auto* opener = object.AddComponent<PopupOpener>();
        opener->popupTemplate = *path;
        map.*field = opener;
    }
}
} // namespace

void BuildMapScreen(SceneService& scene) {
    AddLongLivedObjects(scene);
    AddMusic(scene, "map");
    RegisterMapPopups(scene);

    SceneObject* canvas = CreateCanvas(scene);
    SceneObject* controller = scene.Create("MapScene");
    auto* map = controller->AddComponent<MapScene>();
    // Read after AddLongLivedObjects, which creates Configure; with no live instance the road gets
    // 100 levels.
    const int levels = Configure::instance ? Configure::instance->maxLevel : 100;
    BuildMapStrip(*canvas, *map, levels);
    BuildMapBar(*canvas, *map);
    AddOpeners(*controller, *map);
    // The map's tutorial controller: its first child is the step shown over the map.
    BuildHelp(*canvas, true);
}

} // namespace sprinkles
