#pragma once

#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class Node;

// The tile under a cell; its border dressing is in tile_border.cpp.
class Tile : public Component {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Ref<Node> node;
    // Distance from the tile's centre to a border piece's centre, in world units.
    float borderPosition = 0.55f;

    // True for a cell that is no tile (none or pass-through).
    bool NoTile() const;
    // True when the node exists and is a light or dark tile.
    static bool TileNode(const Node* check);
    // Dresses the four sides in order top, bottom, left, right.
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();

private:
    void MakeBorder(const char* folder, const std::string& name, float dx, float dy);
};

// Waffle layers under a cell's piece.
class Waffle : public Component {
public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Ref<Node> node;
};

// A cage over a cell's piece.
class Cage : public Component {
public:
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Ref<Node> node;
};

} // namespace sprinkles
