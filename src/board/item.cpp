/*
 * Looks up the type the level's item layer holds for a piece's cell, and gives a piece the picture
 * of another template; the picture changes alone, so callers set type and color themselves.
 */
#include "board/item.hpp"

#include "board/board.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

ITEM_TYPE Item::OriginDonutType() const {
    if (!node)
        return ITEM_TYPE::NONE;
    const auto& layer = LevelLoader::instance->itemLayerData;
    // An order below zero or past the end of the layer gives NONE: with 81 entries, 80 is the last
    // order read.
    const int order = node->OrderOnBoard();
    return order >= 0 && order < static_cast<int>(layer.size()) ? layer[static_cast<std::size_t>(order)]
                                                                : ITEM_TYPE::NONE;
}

SpriteRenderer* Item::Sprite() const {
    return Object().GetComponent<SpriteRenderer>();
}

void Item::SetSpriteFromTemplate(const std::string& templatePath) {
    SpriteRenderer* own = Sprite();
    const auto* doc = Engine::Get().resources.LoadTemplate(templatePath);
    if (!own || !doc || !doc->contains("sprite"))
        return;
    const auto& sprite = (*doc)["sprite"];
    if (sprite.contains("image"))
        own->sprite = Engine::Get().resources.LoadSprite(sprite["image"].get<std::string>());
}

} // namespace sprinkles
