// Pieces turning into another kind in place, the rainbow-with-breaker change, and the growth
// before a big row or column blast.

#include "board/match_fixture.hpp"
#include "board/piece_templates.hpp"

#include <nlohmann/json.hpp>

namespace sprinkles::testing {
namespace {

// Compares pieces by code and by picture, because a change in place has to update both the type
// and the look.
class ChangeTest : public MatchFixture {
protected:
    // The picture a piece template shows.
    std::string TemplateImage(const std::string& path) const {
        // Gives an empty string when there is no such template. A template that does load must
        // have both keys, since the JSON library's const operator[] does not handle a missing one.
        const auto* doc = engine.engine->resources.LoadTemplate(path);
        return doc ? (*doc)["sprite"]["image"].get<std::string>() : std::string();
    }
    std::string ImageOf(const Item* piece) const {
        const SpriteRenderer* sprite = piece->Sprite();
        return sprite && sprite->sprite ? sprite->sprite->resourcePath : std::string();
    }
};

enum class Change { RAINBOW, BOMB, X, COL_ROW };

struct ChangeCase {
    const char* name;
    Change change;
    const char* before;
    // Codes the piece may end as ("" keeps it as it was).
    std::vector<std::string> after;
    // The colour expected afterwards, checked for pieces that stay as they were too; a rainbow has
    // colour 0 even when it was made from a coloured piece.
    int color;
};

// Only the rainbow change is expected to work on a piece that is already a breaker. The other
// changes take plain donuts and leave breakers, gingerbread, marshmallow and rock candy alone.
const ChangeCase CHANGES[] = {
    {"DonutToRainbow", Change::RAINBOW, "r", {"@"}, 0},
    {"BreakerToRainbow", Change::RAINBOW, "b*", {"@"}, 0},
    {"DonutToBomb", Change::BOMB, "r", {"r*"}, 5},
    {"DonutToX", Change::X, "y", {"yx"}, 6},
    {"DonutToRowOrColumn", Change::COL_ROW, "g", {"g-", "g|"}, 2},
    {"GingerbreadStaysAsItIsForABomb", Change::BOMB, "gb", {""}, 1},
    {"BreakerStaysAsItIsForAnX", Change::X, "r-", {""}, 5},
    {"MarshmallowStaysAsItIsForAnX", Change::X, "m", {""}, 0},
    {"RockCandyStaysAsItIsForARowOrColumn", Change::COL_ROW, "ko", {""}, 3},
};

class TypeChange : public ChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TypeChange, BecomesTheNewKindWithItsLook) {
    const ChangeCase& c = GetParam();
    BuildBoard({std::string(c.before) + " g"});
    Item* piece = ItemAt(0, 0);
    // Taken before the change, for the cases where the piece must keep its picture.
    const std::string imageBefore = ImageOf(piece);
    switch (c.change) {
    case Change::RAINBOW:
        piece->ChangeToRainbow();
        break;
    case Change::BOMB:
        piece->ChangeToBombBreaker();
        break;
    case Change::X:
        piece->ChangeToXBreaker();
        break;
    case Change::COL_ROW:
        piece->ChangeToColRowBreaker();
        break;
    }
    const std::string code = CodeFromPiece(piece->type);
    EXPECT_EQ(piece->color, c.color);
    if (c.after.front().empty()) {
        EXPECT_EQ(code, c.before);
        EXPECT_EQ(ImageOf(piece), imageBefore);
        return;
    }
    // A row or column change may end either way, so the code only has to be one of those listed,
    // and the picture is then checked against the kind that came out.
    EXPECT_NE(std::find(c.after.begin(), c.after.end(), code), c.after.end()) << code;
    EXPECT_EQ(ImageOf(piece), TemplateImage(PieceTemplate(piece->type)));
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Changes, TypeChange, ::testing::ValuesIn(CHANGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeTest, WithARowBreakerEachChangedDonutDrawsItsOwnOrientation) {
    BuildBoard({"r r g r r g r r", "g g r g g r g g", "r r g r r g r @"});
    // The board holds 6 + 2 + 5 = 13 red donuts. If they shared one draw, only one orientation
    // would ever appear; with separate draws, thirteen equal results are very unlikely.
    ItemAt(2, 7)->ChangeItemsType(5, ITEM_TYPE::DONUT_5_ROW_BREAKER);
    std::set<std::string> kinds;
    for (Item* piece : board->GetListItems())
        if (piece->color == 5)
            kinds.insert(CodeFromPiece(piece->type));
    EXPECT_EQ(kinds, (std::set<std::string>{"r-", "r|"}));
    EXPECT_EQ(board->changingList.size(), 13u);
}

TEST_F(ChangeTest, ChangeItemsTypeChangesOnlyThePlainDonutsOfTheColourAtOnce) {
    // Five plain reds stand at the ends and middle of row 0 and the ends of row 2. The dots are
    // filled with other pieces, and the rx in row 3 is there from the start, so it is not counted
    // among the changed ones.
    BuildFilled({"r . r . r", ". r- . gr .", "r . @ . r", ". . rx . ."});
    // Only the difference is checked, so effects made earlier do not matter.
    const int effectsBefore = engine->effects.Created();
    ItemAt(2, 2)->ChangeItemsType(5, ITEM_TYPE::DONUT_5_X_BREAKER);
    EXPECT_EQ(Pieces()[0], "rx p rx p rx");
    EXPECT_EQ(SplitCells(Pieces()[1])[1], "r-") << "breakers already on the board stay";
    EXPECT_EQ(SplitCells(Pieces()[1])[3], "gr") << "a gingerbread of the colour stays";
    EXPECT_EQ(SplitCells(Pieces()[2])[0], "rx");
    EXPECT_EQ(SplitCells(Pieces()[2])[4], "rx");
    EXPECT_EQ(SplitCells(Pieces()[3])[2], "rx");
    EXPECT_EQ(board->changingList.size(), 5u);
    EXPECT_EQ(engine->effects.Created() - effectsBefore, 5) << "a rainbow effect on every changed piece";
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    engine.Run(0.4);
    for (const auto& piece : board->changingList)
        EXPECT_FALSE(piece && piece->destroying) << "nothing goes off in the first half second";
}

TEST_F(ChangeTest, ChangeItemsTypeWithABombMakesBombs) {
    BuildFilled({"b . b", ". . .", ". b* ."});
    ItemAt(2, 1)->ChangeItemsType(1, ITEM_TYPE::DONUT_1_BOMB_BREAKER);
    EXPECT_EQ(CodeFromPiece(ItemAt(0, 0)->type), "b*");
    EXPECT_EQ(CodeFromPiece(ItemAt(0, 2)->type), "b*");
}

TEST_F(ChangeTest, TheSetOffRestoresTheStateItFoundAndStartsTheMatchCycle) {
    BuildFilled({". . . . .", ". . . . .", ". . . . ."});
    // An unusual state is set on purpose: going back to a fixed default instead of the state found
    // would fail the check below.
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    Item* piece = ItemAt(2, 0);
    piece->ChangeToColRowBreaker();
    // The piece was changed directly, not through ChangeItemsType, so the test puts it on the list
    // itself.
    board->changingList.push_back(piece);
    // An entry whose piece is already gone is skipped.
    board->changingList.push_back(Ref<Item>());
    board->DestroyChangingList();
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    // The set-off counts as resolution work until the match cycle it starts has taken over.
    EXPECT_EQ(board->matching, 1);
    // The state must hold until the list is empty, and only then return to the one found.
    ASSERT_TRUE(RunUntil([&] { return board->changingList.empty(); }, 5));
    EXPECT_EQ(board->state, GAME_STATE::PRE_WIN_AUTO_PLAYING);
    EXPECT_EQ(board->matching, 1) << "the match cycle runs";
}

TEST_F(ChangeTest, ChangeToBigGrowsOnceThenGoesOff) {
    BuildFilled({". . . . .", ". . b- . .", ". . . . ."});
    // With a multiplier of 0 the blast would score nothing, and the score check at the end needs
    // points.
    board->dropTime = 1;
    Item* piece = ItemAt(1, 2);
    piece->effect = BREAKER_EFFECT::BIG_ROW_BREAKER;
    // The raw pointer must not be used once the piece is destroyed; the Ref becomes empty then and
    // can still be tested.
    const Ref<Item> watched = piece;
    piece->ChangeToBig();
    piece->ChangeToBig();
    EXPECT_TRUE(piece->changing);
    EXPECT_EQ(piece->Sprite()->sortingLayer, "Effect");
    EXPECT_EQ(engine->tweens.Count(&piece->Object()), 1) << "a growing piece never grows twice";
    const float changingTime = Configure::instance->changingTime;
    // Stops 0.05 seconds before the growth ends: the piece is already more than twice its size,
    // near the final 2.5, but has not gone off.
    engine.Run(changingTime - 0.05);
    EXPECT_FALSE(piece->destroying);
    EXPECT_GT(piece->Object().localScale.x, 2.f);
    ASSERT_TRUE(RunUntil([&] { return piece->destroying; }, 1));
    EXPECT_NEAR(piece->Object().localScale.x, 2.5f, 0.1f);
    EXPECT_GT(board->matching, 0) << "the match cycle starts with the blast";
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(watched);
    // Three rows of the five-wide board went, so every piece left has fallen in or been refilled.
    EXPECT_GE(board->score, 15 * POINTS_PER_PIECE);
}

} // namespace
} // namespace sprinkles::testing
