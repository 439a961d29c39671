// Turning a loaded level into nodes, layers and pieces, and dressing the tile borders.

#include "support/board_fixture.hpp"

#include "platform/draw_list.hpp"

#include <algorithm>

namespace sprinkles::testing {
namespace {

class GenerationTest : public BoardFixture {
protected:
    // Names of the children of a node's object with a given name ("Tile", "Mask" ...), in order.
    int CountChildren(int i, int j, const std::string& name) const {
        const auto& children = NodeAt(i, j)->Object().Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const SceneObject* c) {
            return c->name == name && c->Alive();
        }));
    }

    // The border pieces dressing the tile of a cell, sorted.
    std::vector<std::string> Borders(int i, int j) const {
        std::vector<std::string> names;
        for (const SceneObject* child : NodeAt(i, j)->tile->Object().Children())
            names.push_back(child->name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && a.z == b.z;
}

TEST_F(GenerationTest, NineByNineGridIsCentredOneUnitBelowTheOrigin) {
    Build(std::vector<std::string>(9, "? ? ? ? ? ? ? ? ?"));
    EXPECT_TRUE(Near(board->NodeLocalPosition(0, 0), {-3.84f, 2.84f, 0}));
    EXPECT_TRUE(Near(board->NodeLocalPosition(8, 8), {3.84f, -4.84f, 0}));
    EXPECT_EQ(board->NodeOrder(2, 3), 21);
    EXPECT_EQ(NodeAt(2, 3)->Object().name, "Node 21");
    EXPECT_EQ(board->nodes.size(), 81u);
    // Pieces stand where their node says, in the board's (world) space.
    EXPECT_TRUE(Near(ItemAt(8, 8)->Object().Position(), {3.84f, -4.84f, 0}));
}

TEST_F(GenerationTest, SingleCellSitsOneUnitBelowTheOrigin) {
    Build({"b"});
    EXPECT_TRUE(Near(board->NodeLocalPosition(0, 0), {0, -1, 0}));
}

TEST_F(GenerationTest, LookupsOutsideTheGridGiveNoNode) {
    Build({"b g r", "g r b"});
    EXPECT_EQ(board->GetNode(-1, 0), nullptr);
    EXPECT_EQ(board->GetNode(2, 0), nullptr);
    EXPECT_EQ(board->GetNode(0, 3), nullptr);
    EXPECT_EQ(board->GetNode(0, -1), nullptr);
    EXPECT_EQ(NodeAt(0, 1)->TopNeighbor(), nullptr);
    EXPECT_EQ(NodeAt(1, 2)->BottomRightNeighbor(), nullptr);
    EXPECT_EQ(NodeAt(1, 1)->TopLeftNeighbor(), NodeAt(0, 0));
    EXPECT_EQ(NodeAt(0, 1)->BottomRightNeighbor(), NodeAt(1, 2));
}

TEST_F(GenerationTest, CellKindsDecideWhatACellHolds) {
    // Item layer entries on holes and gaps are ignored; only tiles get a piece and a mask.
    Build({"b ~ r", "# g/2c p"});
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"b ~ r", "# g p"}));
    Node* gap = NodeAt(0, 1);
    EXPECT_TRUE(gap->CanGoThrough());
    EXPECT_FALSE(gap->CanStoreItem());
    EXPECT_EQ(CountChildren(0, 1, "Mask"), 0);
    EXPECT_EQ(gap->tile->type, TILE_TYPE::PASS_THROUGH);
    Node* hole = NodeAt(1, 0);
    EXPECT_FALSE(hole->CanGoThrough());
    EXPECT_FALSE(hole->CanStoreItem());
    EXPECT_EQ(CountChildren(1, 0, "Tile"), 1);
    EXPECT_EQ(CountChildren(0, 0, "Mask"), 1);
    Node* layered = NodeAt(1, 1);
    ASSERT_TRUE(layered->waffle);
    EXPECT_EQ(layered->waffle->type, WAFFLE_TYPE::WAFFLE_2);
    ASSERT_TRUE(layered->cage);
    EXPECT_FALSE(layered->item->Movable());
    EXPECT_TRUE(ItemAt(0, 0)->Movable());
}

TEST_F(GenerationTest, PiecesKnowTheirNodeTypeAndColour) {
    Build({"o| c3 kr", "gy t7 @"});
    struct Case {
        int i, j;
        ITEM_TYPE type;
        int color;
    };
    for (const Case& c :
         {Case{0, 0, ITEM_TYPE::DONUT_3_COLUMN_BREAKER, 3}, Case{0, 1, ITEM_TYPE::CHOCOLATE_3_LAYER, 0},
          Case{0, 2, ITEM_TYPE::ROCK_CANDY_5, 5}, Case{1, 0, ITEM_TYPE::GINGERBREAD_6, 6},
          Case{1, 1, ITEM_TYPE::COLLECTIBLE_7, 7}, Case{1, 2, ITEM_TYPE::DONUT_RAINBOW, 0}}) {
        Item* item = ItemAt(c.i, c.j);
        ASSERT_NE(item, nullptr) << c.i << "," << c.j;
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(item->color, c.color);
        EXPECT_EQ(item->node.Get(), NodeAt(c.i, c.j));
        EXPECT_EQ(item->Object().name, "Item");
        EXPECT_EQ(item->Object().Parent(), &NodeAt(c.i, c.j)->Object());
    }
}

TEST_F(GenerationTest, PlaceholdersAndUnknownTypesCreateNoPiece) {
    Build({". ."});
    Node* node = NodeAt(0, 0);
    for (int type : {0, 1, 28, 41, 74, -3}) {
        EXPECT_EQ(node->InstantiateItem(type), nullptr) << type;
        EXPECT_FALSE(node->item) << type;
    }
    node->GenerateItem(ITEM_TYPE::GINGERBREAD_RANDOM);
    ASSERT_TRUE(node->item);
    EXPECT_TRUE(node->item->IsGingerbread());
}

TEST_F(GenerationTest, RandomPiecesFollowTheDonutWeights) {
    // Only blue and red are in play: random donuts, gingerbread and rock candy take those colours.
    Build({"? ? ? ?", "g? g? k? k?"}, "br");
    for (Item* item : board->GetListItems()) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->color == 1 || item->color == 5) << CodeFromPiece(item->type);
    }
}

TEST_F(GenerationTest, ColumnFirstItemPositionLooksDownTheColumn) {
    Build({". b", ". .", "r ."});
    EXPECT_TRUE(Near(board->ColumnFirstItemPosition(0, 0), ItemAt(2, 0)->Object().Position()));
    EXPECT_TRUE(Near(board->ColumnFirstItemPosition(1, 1), {}));
    EXPECT_TRUE(Near(board->ColumnFirstItemPosition(5, 0), {}));
    const auto items = board->GetListItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1], ItemAt(0, 1));
    EXPECT_EQ(items[0], nullptr);
}

class CollectibleBoxTest : public GenerationTest {
protected:
    int Boxes() const {
        int boxes = 0;
        for (const auto& node : board->nodes)
            for (const SceneObject* child : node->Object().Children())
                boxes += child->name == "Box";
        return boxes;
    }
};

TEST_F(CollectibleBoxTest, BoxesNeedACollectibleTarget) {
    Build({"b g", "g b"}, [](LevelLoader& l) {
        l.collectibleCollectColumnMarkers = {0, 1};
        l.collectibleCollectNodeMarkers = {0};
    });
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(CollectibleBoxTest, ColumnBoxesSkipBottomCellsWithoutATileButNodeBoxesDoNot) {
    Build({"b g r", "g # b"}, [](LevelLoader& l) {
        l.target1Type = TARGET_TYPE::COLLECTIBLE;
        l.target1Amount = 2;
        l.collectibleCollectColumnMarkers = {0, 1, 7};
        l.collectibleCollectNodeMarkers = {4};
    });
    // Column 0 gets one, column 1's bottom is a hole, column 7 is off the board; node 4 is the hole.
    EXPECT_EQ(Boxes(), 2);
    const auto& children = NodeAt(1, 1)->Object().Children();
    const auto box = std::find_if(children.begin(), children.end(), [](auto* c) { return c->name == "Box"; });
    ASSERT_NE(box, children.end());
    EXPECT_TRUE(Near((*box)->localPosition, board->NodeLocalPosition(1, 1) + Vec3{0, -0.76f, 0}));
}

TEST_F(GenerationTest, LoneTileGetsFourCornerCappedPieces) {
    Build({"# # #", "# b #", "# # #"});
    EXPECT_EQ(Borders(1, 1),
              (std::vector<std::string>{"bottom_left_corner_right_corner", "left_top_corner_bottom_corner",
                                        "right_top_corner_bottom_corner", "top_left_corner_right_corner"}));
    for (auto [i, j] : {std::pair{0, 0}, {0, 1}, {1, 0}, {2, 2}})
        EXPECT_TRUE(Borders(i, j).empty());
}

TEST_F(GenerationTest, StraightEdgesJoinAndEndInCorners) {
    // The middle row's tiles are surrounded; the top row has open space above (outside the board).
    Build({"b g r b", "g r b g", "# # # #"});
    EXPECT_EQ(Borders(0, 1), (std::vector<std::string>{"top_top_top"}));
    EXPECT_EQ(Borders(0, 0), (std::vector<std::string>{"left_top_corner_left", "top_left_corner_top"}));
    EXPECT_EQ(Borders(0, 3), (std::vector<std::string>{"right_top_corner_right", "top_top_right_corner"}));
    EXPECT_EQ(Borders(1, 1), (std::vector<std::string>{"bottom_bottom_bottom"}));
}

TEST_F(GenerationTest, InnerCornersGetBevels) {
    // An L: the cell (1, 1) has open space above but a tile at its top-left.
    Build({"b # #", "g r #", "r g b"});
    const auto borders = Borders(1, 1);
    ASSERT_FALSE(borders.empty());
    EXPECT_NE(std::find(borders.begin(), borders.end(), "top_left_bevel_right_corner"), borders.end());
    EXPECT_NE(std::find(borders.begin(), borders.end(), "right_top_corner_bottom_bevel"), borders.end());
}

TEST_F(GenerationTest, SurroundedTileHasNoBorderWhateverItsDiagonals) {
    Build({"# b #", "b g b", "# b #"});
    EXPECT_TRUE(Borders(1, 1).empty());
}

TEST_F(GenerationTest, GapsCountAsOpenSpace) {
    Build({"b ~ g"});
    EXPECT_TRUE(Borders(0, 1).empty());
    const auto left = Borders(0, 0);
    EXPECT_NE(std::find(left.begin(), left.end(), "right_top_corner_bottom_corner"), left.end());
}

// A lone cell is open on all four sides: one border piece on each, centred on that side a little
// beyond the tile's edge (half a cell is 0.48), so the frame lies outside the cell.
TEST_F(GenerationTest, BorderPiecesSitJustOutsideEachOpenSideOfTheirTile) {
    Build({"b"});
    const Vec3 tile = NodeAt(0, 0)->tile->Object().Position();
    struct Side {
        const char* prefix;
        float dx, dy;
    };
    const Side sides[] = {
        {"top_", 0, 0.55f}, {"bottom_", 0, -0.55f}, {"left_", -0.55f, 0}, {"right_", 0.55f, 0}};
    const auto& pieces = NodeAt(0, 0)->tile->Object().Children();
    ASSERT_EQ(pieces.size(), 4u);
    for (const Side& side : sides) {
        const auto found = std::find_if(pieces.begin(), pieces.end(), [&](const SceneObject* piece) {
            return piece->name.rfind(side.prefix, 0) == 0;
        });
        ASSERT_NE(found, pieces.end()) << side.prefix;
        const Vec3 d = (*found)->Position() - tile;
        EXPECT_NEAR(d.x, side.dx, 1e-4f) << (*found)->name;
        EXPECT_NEAR(d.y, side.dy, 1e-4f) << (*found)->name;
    }
}

// Pieces show only over the cells that can hold one, so a new piece slides in from the board's top
// edge and a piece is hidden while it crosses a gap or a hole.
TEST_F(GenerationTest, PiecesAreClippedToTheCellsThatHoldPieces) {
    Build({"b # g", "~ r ."});
    int masked = 0;
    std::shared_ptr<const std::vector<PixelRect>> area;
    for (const DrawItem& item : BuildDrawList(engine->scene).items)
        if (item.clip) {
            ++masked;
            if (area) {
                EXPECT_EQ(item.clip.rects, area) << "one area for every piece";
            }
            area = item.clip.rects;
        }
    EXPECT_EQ(masked, 3) << "the three pieces and nothing else";
    ASSERT_NE(area, nullptr);
    const float cell = Board::NodeSize() * engine->scene.MainCamera()->PixelsPerUnit();
    float covered = 0;
    for (const PixelRect& r : *area)
        covered += r.w * r.h;
    EXPECT_NEAR(covered, 4 * cell * cell, 1) << "the cells of b, g, r and the empty tile";
    // Nothing above the top row's edge, where a new piece enters.
    const Vec3 topRow = engine->scene.MainCamera()->WorldToScreenPoint(board->NodeLocalPosition(0, 0));
    for (const PixelRect& r : *area)
        EXPECT_GE(r.y, 1280 - topRow.y - cell * 0.5f - 0.5f);
}

} // namespace
} // namespace sprinkles::testing
