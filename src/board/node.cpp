/*
 * Numbers a cell, decides whether a new piece may appear in it, and creates that piece.
 * GenerateItem passes a concrete type straight on and resolves a placeholder through a random
 * donut from the level loader; gingerbread and rock candy keep only that donut's colour. Each path
 * ends in InstantiateItem, which builds the scene object and links the piece, this node and the
 * board.
 */
#include "board/node.hpp"

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/piece_templates.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

// With 9 columns, row 2 and column 3 give 9 * 2 + 3 = 21.
int Node::OrderOnBoard() const {
    return LevelLoader::instance->column * i + j;
}

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem())
        return false;
    for (Node* above = TopNeighbor(); above; above = above->TopNeighbor()) {
        if (!above->CanGoThrough())
            return false;
        // An empty cell above does not block; a piece that cannot move does.
        if (Item* piece = above->item.Get(); piece && !piece->Movable())
            return false;
    }
    return true;
}

void Node::GenerateItem(int type) {
    if (type <= 0 || type > 73)
        return;
    switch (type) {
    case ITEM_TYPE::DONUT_RAMDOM:
        GenerateRandomDonut();
        break;
    case ITEM_TYPE::GINGERBREAD_RANDOM:
        GenerateRandomGingerbread();
        break;
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
        GenerateRandomRockCandy();
        break;
    default:
        InstantiateItem(type);
    }
}

void Node::GenerateRandomDonut() {
    InstantiateItem(LevelLoader::instance->RandomDonut());
}

void Node::GenerateRandomGingerbread() {
    // The colour follows the donut weights, not the gingerbread lists.
    InstantiateItem(ItemKind::GingerbreadOfColor(ItemKind::ColorOf(LevelLoader::instance->RandomDonut())));
}

void Node::GenerateRandomRockCandy() {
    InstantiateItem(ItemKind::RockCandyOfColor(ItemKind::ColorOf(LevelLoader::instance->RandomDonut())));
}

Item* Node::InstantiateItem(int type) {
    const std::string& path = PieceTemplate(type);
    // Leaving here keeps item as it was, so a type without a template does not empty the cell.
    if (path.empty())
        return nullptr;
    SceneObject* object = Engine::Get().scene.Instantiate(path, &Object());
    object->name = "Item";
    object->localPosition = board->NodeLocalPosition(i, j);
    Item* piece = object->AddComponent<Item>();
    piece->node = this;
    piece->board = board;
    piece->type = static_cast<ITEM_TYPE>(type);
    piece->color = ItemKind::ColorOf(type);
    item = piece;
    return piece;
}

} // namespace sprinkles
