/*
 * Frames the board by placing a border piece on each side of a tile that has no tile next to it.
 * SetBorder tries the four sides; each side checks its direct neighbour, chooses the two ends from
 * the diagonal and side neighbours, and joins these into a resource name for MakeBorder.
 * Neighbouring cells are read through their nodes, so the tiles of the whole board must have their
 * types before the first call.
 */
#include "board/board.hpp"
#include "board/layers.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"

#include <cstring>

namespace sprinkles {

bool Tile::NoTile() const {
    return type < TILE_TYPE::LIGHT_TILE;
}

// A null node, as the neighbour getters return outside the grid, counts as no tile, so the board's
// outer edge gets a border like the edge of a hole.
bool Tile::TileNode(const Node* check) {
    return check && check->tile &&
           (check->tile->type == TILE_TYPE::LIGHT_TILE || check->tile->type == TILE_TYPE::DARD_TILE);
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

namespace {
// The end of a border piece: a bevel where the diagonal is a tile, straight where the side is one,
// a corner cap otherwise.
const char* End(const Node* diagonal, const Node* side, const char* bevel, const char* straight,
                const char* corner) {
    // The diagonal is tested first, so it wins when both cells are tiles.
    if (Tile::TileNode(diagonal))
        return bevel;
    if (Tile::TileNode(side))
        return straight;
    return corner;
}

// A border piece's name: its side, then its two ends (built in one string, as every board has dozens).
std::string BorderName(const char* side, const char* first, const char* second) {
    std::string name;
    name.reserve(std::strlen(side) + std::strlen(first) + std::strlen(second));
    // Nothing is put between the parts: the side and the first end bring their own trailing
    // underscore and the second end has none. A straight top edge becomes top_top_top, and a tile
    // standing alone gets top_left_corner_right_corner.
    name.append(side).append(first).append(second);
    return name;
}
} // namespace

void Tile::MakeBorder(const char* folder, const std::string& name, float dx, float dy) {
    std::string path;
    path.reserve(std::strlen(folder) + name.size());
    path.append(folder).append(name);
    SceneObject* piece = Engine::Get().scene.Instantiate(path);
    piece->name = name;
    const Vec3 at = Object().Position();
    // The offset is added to the tile's world position, and z stays that of the tile.
    piece->SetPosition({at.x + dx, at.y + dy, at.z});
    piece->SetParent(&Object(), true);
}

void Tile::SetBorderTop() {
    const Node* n = node.Get();
    if (NoTile() || !n || TileNode(n->TopNeighbor()))
        return;
    const std::string name = BorderName(
        "top_", End(n->TopLeftNeighbor(), n->LeftNeighbor(), "left_bevel_", "top_", "left_corner_"),
        End(n->TopRightNeighbor(), n->RightNeighbor(), "right_bevel", "top", "right_corner"));
    // The temporary string behind c_str() lives until the end of this statement, so the pointer is
    // valid throughout the call.
    MakeBorder(Configure::TileBorderTop().c_str(), name, 0, borderPosition);
}

void Tile::SetBorderBottom() {
    const Node* n = node.Get();
    if (NoTile() || !n || TileNode(n->BottomNeighbor()))
        return;
    const std::string name = BorderName(
        "bottom_", End(n->BottomLeftNeighbor(), n->LeftNeighbor(), "left_bevel_", "bottom_", "left_corner_"),
        End(n->BottomRightNeighbor(), n->RightNeighbor(), "right_bevel", "bottom", "right_corner"));
    MakeBorder(Configure::TileBorderBottom().c_str(), name, 0, -borderPosition);
}

void Tile::SetBorderLeft() {
    const Node* n = node.Get();
    if (NoTile() || !n || TileNode(n->LeftNeighbor()))
        return;
    // On the vertical sides the ends are the upper and lower one, so the cells above and below
    // take the part that left and right play for the top.
    const std::string name = BorderName(
        "left_", End(n->TopLeftNeighbor(), n->TopNeighbor(), "top_bevel_", "left_", "top_corner_"),
        End(n->BottomLeftNeighbor(), n->BottomNeighbor(), "bottom_bevel", "left", "bottom_corner"));
    MakeBorder(Configure::TileBorderLeft().c_str(), name, -borderPosition, 0);
}

void Tile::SetBorderRight() {
    const Node* n = node.Get();
    if (NoTile() || !n || TileNode(n->RightNeighbor()))
        return;
    const std::string name = BorderName(
        "right_", End(n->TopRightNeighbor(), n->TopNeighbor(), "top_bevel_", "right_", "top_corner_"),
        End(n->BottomRightNeighbor(), n->BottomNeighbor(), "bottom_bevel", "right", "bottom_corner"));
    MakeBorder(Configure::TileBorderRight().c_str(), name, borderPosition, 0);
}

} // namespace sprinkles
