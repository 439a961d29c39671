/*
 * Sets up the play field and answers questions about its geometry. Start copies the move and
 * target counts from the level loader, builds the board, applies the boosters and the no-match
 * pass, then starts the target popup. GenerateBoard creates the nodes row by row and lays tiles,
 * waffles, pieces, cages and collectible boxes over them, reading each layer list by node order.
 * The loader must exist by then, as the level data is read through it without a check.
 */
#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
Ref<Board> currentBoard;

LevelLoader& Level() {
    return *LevelLoader::instance;
}

bool HasCollectibleTarget() {
    const LevelLoader& l = Level();
    for (int t : {l.target1Type, l.target2Type, l.target3Type, l.target4Type})
        if (t == TARGET_TYPE::COLLECTIBLE)
            return true;
    return false;
}
} // namespace

Board* Board::Current() {
    return currentBoard.Get();
}

void Board::Awake() {
    currentBoard = this;
    if (LevelLoader::instance && LevelLoader::instance->level == 0)
        LevelLoader::instance->LoadLevel(true);
}

void Board::OnDestroy() {
    // Another board may have registered itself since, and its entry must survive this one's end.
    if (currentBoard.Get() == this)
        currentBoard.Reset();
    // Leaving the screen in a hurried autoplay must not leave the next screen fast.
    if (preWinHurried && preWinAutoPlaying)
        Engine::Get().time.timeScale = 1;
}

void Board::Start() {
    if (!runStartSequence)
        return;
    state = GAME_STATE::PREPARING_LEVEL;
    const LevelLoader& l = Level();
    moveLeft = l.moves;
    target1Left = l.target1Amount;
    target2Left = l.target2Amount;
    target3Left = l.target3Amount;
    target4Left = l.target4Amount;
    // The nodes and pieces must exist before the boosters and the no-match pass can work on them.
    GenerateBoard();
    BeginBooster();
    GenerateNoMatches();
    Engine::Get().routines.Start(this, StartTargetPopup(), "StartTargetPopup");
}

// Row by row from the top: with 9 columns, row 2, column 3 is 9 * 2 + 3 = 21. GetNode uses the
// same formula as an index into nodes.
int Board::NodeOrder(int i, int j) const {
    return Level().column * i + j;
}

Vec3 Board::CalculateFirstNodePosition() const {
    const LevelLoader& l = Level();
    return {-(l.column - 1) * NodeSize() * 0.5f, -1 + (l.row - 1) * NodeSize() * 0.5f, 0};
}

Vec3 Board::NodeLocalPosition(int i, int j) {
    // A zero vector means "not computed yet"; afterwards the stored origin is reused. Rows grow
    // downwards, so y falls as i rises.
    if (firstNodePosition == Vec3{})
        firstNodePosition = CalculateFirstNodePosition();
    return {firstNodePosition.x + j * NodeSize(), firstNodePosition.y - i * NodeSize(), 0};
}

// Walks down the column from row i to the first node that holds a piece. GetNode returns null
// below the last row, which ends the walk; with no piece found the result is a zero vector.
Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
    for (Node* n = GetNode(i, j); n; n = GetNode(++i, j))
        if (Item* item = n->item.Get())
            return item->Object().Position();
    return {};
}

std::vector<Item*> Board::GetListItems() const {
    std::vector<Item*> items;
    items.reserve(nodes.size());
    for (const auto& n : nodes)
        items.push_back(n ? n->item.Get() : nullptr);
    return items;
}

void Board::GenerateBoard() {
    SceneService& scene = Engine::Get().scene;
    const LevelLoader& l = Level();
    const std::string nodePath = Configure::NodePrefab();
    for (int i = 0; i < l.row; ++i)
        for (int j = 0; j < l.column; ++j) {
            SceneObject* object = scene.Instantiate(nodePath, &Object());
            object->name = "Node " + std::to_string(NodeOrder(i, j));
            Node* node = object->AddComponent<Node>();
            node->board = this;
            node->i = i;
            node->j = j;
            // The loop order makes a node's index equal its NodeOrder, which GetNode relies on.
            nodes.push_back(node);
        }
    GenerateTileLayer();
    GenerateTileBorder();
    GenerateWaffleLayer();
    GenerateItemLayer();
    GenerateCageLayer();
    GenerateCollectibleBoxByColumn();
    GenerateCollectibleBoxByNode();
}

namespace {
// Creates a layer object under a node at the node's place.
SceneObject* PlaceUnder(Board& board, Node& node, const std::string& templatePath, const char* name) {
    SceneObject* object = Engine::Get().scene.Instantiate(templatePath, &node.Object());
    object->name = name;
    // GenerateBoard gives the nodes a row and column but no position, so the cell's offset is set
    // on each layer object instead.
    object->localPosition = board.NodeLocalPosition(node.i, node.j);
    return object;
}

// A layer list shorter than the board is allowed: cells past its end get the fallback.
template <class T> T ValueAt(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : fallback;
}
} // namespace

void Board::GenerateTileLayer() {
    const std::string light = Configure::LightTilePrefab(), dark = Configure::DarkTilePrefab(),
                      none = Configure::NoneTilePrefab();
    for (auto& ref : nodes) {
        Node& node = *ref;
        const TILE_TYPE type = ValueAt(Level().tileLayerData, node.OrderOnBoard(), TILE_TYPE::NONE);
        // An empty cell still gets a tile object, from the "none" template, so node.tile is set
        // for each node.
        const std::string& path = type == TILE_TYPE::LIGHT_TILE  ? light
                                  : type == TILE_TYPE::DARD_TILE ? dark
                                                                 : none;
        Tile* tile = PlaceUnder(*this, node, path, "Tile")->AddComponent<Tile>();
        tile->type = type;
        tile->node = &node;
        node.tile = tile;
    }
}

// A separate pass, so that all tiles exist before the first border is set.
void Board::GenerateTileBorder() {
    for (int i = 0; i < Level().row; ++i)
        for (int j = 0; j < Level().column; ++j)
            if (Node* node = GetNode(i, j); node && node->tile)
                node->tile->SetBorder();
}

void Board::GenerateWaffleLayer() {
    for (auto& ref : nodes) {
        Node& node = *ref;
        const WAFFLE_TYPE type = ValueAt(Level().waffleLayerData, node.OrderOnBoard(), WAFFLE_TYPE::NONE);
        std::string path;
        if (type == WAFFLE_TYPE::WAFFLE_1)
            path = Configure::Waffle1();
        else if (type == WAFFLE_TYPE::WAFFLE_2)
            path = Configure::Waffle2();
        else if (type == WAFFLE_TYPE::WAFFLE_3)
            path = Configure::Waffle3();
        else
            continue;
        Waffle* waffle = PlaceUnder(*this, node, path, "Waffle")->AddComponent<Waffle>();
        waffle->type = type;
        waffle->node = &node;
        node.waffle = waffle;
    }
}

void Board::GenerateItemLayer() {
    const std::string maskPath = Configure::Mask();
    for (auto& ref : nodes) {
        Node& node = *ref;
        if (!node.CanStoreItem())
            continue;
        // A NONE entry is passed on too, so GenerateItem decides what such a cell receives. The
        // mask is placed either way.
        node.GenerateItem(ValueAt(Level().itemLayerData, node.OrderOnBoard(), ITEM_TYPE::NONE));
        PlaceUnder(*this, node, maskPath, "Mask");
    }
}

void Board::GenerateCageLayer() {
    for (auto& ref : nodes) {
        Node& node = *ref;
        if (ValueAt(Level().cageLayerData, node.OrderOnBoard(), CAGE_TYPE::NONE) != CAGE_TYPE::CAGE_1)
            continue;
        Cage* cage = PlaceUnder(*this, node, Configure::Cage1(), "Cage")->AddComponent<Cage>();
        cage->type = CAGE_TYPE::CAGE_1;
        cage->node = &node;
        node.cage = cage;
    }
}

namespace {
void PlaceBox(Board& board, Node& node) {
    SceneObject* box = PlaceUnder(board, node, Configure::CollectibleBox(), "Box");
    // Replaces the position PlaceUnder set, moving the box 0.76 below the node's centre: a node at
    // y = -4.84 has its box at -5.60.
    box->localPosition = board.NodeLocalPosition(node.i, node.j) + Vec3{0, -0.76f, 0};
}
} // namespace

void Board::GenerateCollectibleBoxByColumn() {
    if (!HasCollectibleTarget())
        return;
    // Markers are column numbers and the box goes under the bottom row. A column outside the board
    // yields a null node and is skipped.
    for (int column : Level().collectibleCollectColumnMarkers)
        if (Node* node = GetNode(Level().row - 1, column); node && node->CanStoreItem())
            PlaceBox(*this, *node);
}

void Board::GenerateCollectibleBoxByNode() {
    if (!HasCollectibleTarget())
        return;
    // These markers are node order numbers, so a box can sit under a node in any row.
    const auto& markers = Level().collectibleCollectNodeMarkers;
    for (auto& ref : nodes)
        if (std::find(markers.begin(), markers.end(), ref->OrderOnBoard()) != markers.end())
            PlaceBox(*this, *ref);
}

// A single counter left above zero keeps the board busy, so each increment needs its matching
// decrement on every way out.
bool Board::Idle() const {
    return destroyingItems == 0 && droppingItems == 0 && flyingItems == 0 && matching == 0;
}

} // namespace sprinkles
