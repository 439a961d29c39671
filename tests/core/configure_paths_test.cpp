/*
 * Checks the path strings that Configure's operations return, both against literals written here
 * and against the asset folder on disk. Three tables pair an operation's name with a pointer to
 * it: templates and effects, tutorial steps, and tile border folders. The tests walk those tables
 * and call each pointer, so a path is computed when a test runs and a failure can name the
 * operation behind it. One test uses all three tables together to find two operations that return
 * the same path. The asset checks need SPRINKLES_ASSET_DIR to be defined by the build.
 */
#include "core/configure.hpp"
#include "platform/resource_store.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

using PathFn = std::string (*)();

// One table row. Both members are plain pointers, so the tables are cheap to build and own no
// strings.
struct NamedPath {
    // Points at the literal made by the PATH macro, which lives as long as the program, so it
    // never needs freeing.
    const char* name;
    // Called by the tests, not while a table is built. The type accepts only a static operation
    // without parameters that returns a std::string.
    PathFn path;
};

// Writes the operation once and uses it twice: PATH(Donut1) becomes the row {"Donut1",
// &Configure::Donut1}. Name and pointer therefore cannot drift apart, and renaming an operation in
// Configure stops the build here until the table follows.
#define PATH(op)                                                                                             \
    NamedPath {                                                                                              \
#op, &Configure::op                                                                                  \
    }

// Every operation that names a template or an effect the game loads from assets/.
const std::vector<NamedPath>& TemplatePaths() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference or its address. Rows are listed by hand: a new operation is covered by the
    // duplicate and asset checks only once it has a row here. StarGold has to stay ahead of
    // ProgressGoldStar, because the duplicate test compares their names in table order.
    static const std::vector<NamedPath> paths = {
        PATH(NodePrefab),
        PATH(LightTilePrefab),
        PATH(DarkTilePrefab),
        PATH(NoneTilePrefab),
        PATH(Donut1),
        PATH(Donut2),
        PATH(Donut3),
        PATH(Donut4),
        PATH(Donut5),
        PATH(Donut6),
        PATH(Donut1BombBreaker),
        PATH(Donut2BombBreaker),
        PATH(Donut3BombBreaker),
        PATH(Donut4BombBreaker),
        PATH(Donut5BombBreaker),
        PATH(Donut6BombBreaker),
        PATH(Donut1ColumnBreaker),
        PATH(Donut2ColumnBreaker),
        PATH(Donut3ColumnBreaker),
        PATH(Donut4ColumnBreaker),
        PATH(Donut5ColumnBreaker),
        PATH(Donut6ColumnBreaker),
        PATH(Donut1RowBreaker),
        PATH(Donut2RowBreaker),
        PATH(Donut3RowBreaker),
        PATH(Donut4RowBreaker),
        PATH(Donut5RowBreaker),
        PATH(Donut6RowBreaker),
        PATH(Donut1XBreaker),
        PATH(Donut2XBreaker),
        PATH(Donut3XBreaker),
        PATH(Donut4XBreaker),
        PATH(Donut5XBreaker),
        PATH(Donut6XBreaker),
        PATH(DonutRainbow),
        PATH(Marshmallow),
        PATH(Gingerbread1),
        PATH(Gingerbread2),
        PATH(Gingerbread3),
        PATH(Gingerbread4),
        PATH(Gingerbread5),
        PATH(Gingerbread6),
        PATH(GingerbreadGeneric),
        PATH(Chocolate1),
        PATH(Chocolate2),
        PATH(Chocolate3),
        PATH(Chocolate4),
        PATH(Chocolate5),
        PATH(Chocolate6),
        PATH(RockCandy1),
        PATH(RockCandy2),
        PATH(RockCandy3),
        PATH(RockCandy4),
        PATH(RockCandy5),
        PATH(RockCandy6),
        PATH(RockCandyGeneric),
        PATH(Collectible1),
        PATH(Collectible2),
        PATH(Collectible3),
        PATH(Collectible4),
        PATH(Collectible5),
        PATH(Collectible6),
        PATH(Collectible7),
        PATH(Collectible8),
        PATH(Collectible9),
        PATH(Collectible10),
        PATH(Collectible11),
        PATH(Collectible12),
        PATH(Collectible13),
        PATH(Collectible14),
        PATH(Collectible15),
        PATH(Collectible16),
        PATH(Collectible17),
        PATH(Collectible18),
        PATH(Collectible19),
        PATH(Collectible20),
        PATH(CollectibleBox),
        PATH(ColumnRowBreaker),
        PATH(GenericBombBreaker),
        PATH(GenericXBreaker),
        PATH(Waffle1),
        PATH(Waffle2),
        PATH(Waffle3),
        PATH(Cage1),
        PATH(BlueDonutExplosion),
        PATH(GreenDonutExplosion),
        PATH(OrangeDonutExplosion),
        PATH(PurpleDonutExplosion),
        PATH(RedDonutExplosion),
        PATH(YellowDonutExplosion),
        PATH(BreakerExplosion1),
        PATH(BreakerExplosion2),
        PATH(BreakerExplosion3),
        PATH(BreakerExplosion4),
        PATH(BreakerExplosion5),
        PATH(BreakerExplosion6),
        PATH(ColRowBreaker1),
        PATH(ColRowBreaker2),
        PATH(ColRowBreaker3),
        PATH(ColRowBreaker4),
        PATH(ColRowBreaker5),
        PATH(ColRowBreaker6),
        PATH(RainbowExplosion),
        PATH(RingExplosion),
        PATH(MarshmallowExplosion),
        PATH(ChocolateExplosion),
        PATH(BoosterActive),
        PATH(StarExplode),
        PATH(ColumnBreakerAnimation1),
        PATH(ColumnBreakerAnimation2),
        PATH(ColumnBreakerAnimation3),
        PATH(ColumnBreakerAnimation4),
        PATH(ColumnBreakerAnimation5),
        PATH(ColumnBreakerAnimation6),
        PATH(BigColumnBreakerAnimation1),
        PATH(BigColumnBreakerAnimation2),
        PATH(BigColumnBreakerAnimation3),
        PATH(BigColumnBreakerAnimation4),
        PATH(BigColumnBreakerAnimation5),
        PATH(BigColumnBreakerAnimation6),
        PATH(StarGold),
        PATH(ProgressGoldStar),
        PATH(Mask),
        PATH(LoadingImage),
    };
    return paths;
}

// The tutorial steps, whose templates are named after their operations.
const std::vector<NamedPath>& TutorialSteps() {
    // Kept apart from the templates because the naming test compares each row's name with the end
    // of its path, a rule the other tables do not follow.
    static const std::vector<NamedPath> steps = {
        PATH(Level1Step1),       PATH(Level1Step2),  PATH(Level1Step3),       PATH(Level2Step1),
        PATH(Level2Step2),       PATH(Level2Step3),  PATH(Level3Step1),       PATH(Level3Step2),
        PATH(Level3Step3),       PATH(Level3Step4),  PATH(Level3Step5),       PATH(Level4Step1),
        PATH(Level4Step2),       PATH(Level4Step3),  PATH(Level5Step1),       PATH(Level5Step2),
        PATH(Level6Step1),       PATH(Level7Step1),  PATH(Level7Step2),       PATH(Level9Step1),
        PATH(Level10BeginStep1), PATH(Level12Step1), PATH(Level12Step2),      PATH(Level13Step1),
        PATH(Level13Step2),      PATH(Level15Step1), PATH(Level15Step2),      PATH(Level16Step1),
        PATH(Level18Step1),      PATH(Level18Step2), PATH(Level20BeginStep1), PATH(Level23BeginStep1),
        PATH(Level25Step1),      PATH(Level25Step2), PATH(Level31Step1),      PATH(Level61Step1),
        PATH(Level76Step1),
    };
    return steps;
}

// These paths are prefixes to which a piece name is appended, so they cannot be looked up as
// templates themselves. The order top, bottom, left, right is matched by index in the border test.
const std::vector<NamedPath> BORDER_FOLDERS = {PATH(TileBorderTop), PATH(TileBorderBottom),
                                               PATH(TileBorderLeft), PATH(TileBorderRight)};
#undef PATH

// Pins literal paths for samples of the families, which catches a wrong word or number that the
// table-driven tests would accept, such as two colours exchanged between existing templates.
TEST(ConfigurePaths, SpotChecksOfEachFamily) {
    // The returned path is the key and the literal is the value. A map keeps only the first of two
    // equal keys, so two operations returning the same path would leave one pair unchecked here;
    // the duplicate test below covers that case.
    const std::map<std::string, std::string> expected = {
        {Configure::NodePrefab(), "Prefabs/PlayScene/Node"},
        {Configure::NoneTilePrefab(), "Prefabs/PlayScene/TileLayer/NoneTile"},
        {Configure::Donut1(), "Prefabs/Parts/blue"},
        {Configure::Donut3RowBreaker(), "Prefabs/Parts/orange_row_breaker"},
        {Configure::Donut4ColumnBreaker(), "Prefabs/Parts/purple_column_breaker"},
        {Configure::Donut5BombBreaker(), "Prefabs/Parts/red_bomb_breaker"},
        {Configure::Donut6XBreaker(), "Prefabs/Parts/yellow_x_breaker"},
        {Configure::DonutRainbow(), "Prefabs/Parts/rainbow"},
        {Configure::Gingerbread2(), "Prefabs/Items/gingerbread_2"},
        {Configure::RockCandyGeneric(), "Prefabs/Items/rock_candy_generic"},
        {Configure::Collectible20(), "Prefabs/Items/collectible_20"},
        {Configure::Cage1(), "Prefabs/Items/cage_1"},
        {Configure::GreenDonutExplosion(), "Effects/Donut Explosion (Green)"},
        {Configure::BreakerExplosion6(), "Effects/Explosion (Yellow)"},
        {Configure::ColRowBreaker4(), "Effects/Striped (Purple)"},
        {Configure::RingExplosion(), "Effects/Moves Ring"},
        {Configure::ColumnBreakerAnimation1(), "StripeAnim/StripeAnim1"},
        {Configure::BigColumnBreakerAnimation6(), "StripeAnim/BigStripeAnim6"},
        {Configure::Mask(), "Prefabs/PlayScene/Mask"},
        {Configure::LoadingImage(), "Prefabs/MapScene/Loading Image"},
    };
    for (const auto& [actual, wanted] : expected)
        EXPECT_EQ(actual, wanted);
}

// A copy-pasted operation returning its neighbour's path shows up as a duplicate.
TEST(ConfigurePaths, EveryPathIsDistinctExceptTheSharedGoldStar) {
    // Inverts the tables: each path maps to the names of the operations that return it, in table
    // order. A path with one owner is distinct.
    std::map<std::string, std::vector<std::string>> owners;
    // The braces hold pointers so that the tables are not copied. A border folder or tutorial step
    // that collides with a template is found too, since all rows go into one map.
    for (const auto* list : {&TemplatePaths(), &TutorialSteps(), &BORDER_FOLDERS})
        for (const auto& p : *list)
            owners[p.path()].push_back(p.name);
    for (const auto& [path, names] : owners) {
        // The shared path must have exactly these two owners. If ProgressGoldStar returned
        // something else, the list would shrink to {"StarGold"} and fail; a third operation with
        // this path would fail as well.
        if (path == Configure::StarGold())
            EXPECT_EQ(names, (std::vector<std::string>{"StarGold", "ProgressGoldStar"}));
        else
            EXPECT_EQ(names.size(), 1u)
                << path << " is returned by " << names.front() << " and " << names.back();
    }
    // The loop recognises the shared path by calling StarGold itself, so it would also pass if
    // both operations moved to another path together. The literal fixes which path it is.
    EXPECT_EQ(Configure::StarGold(), "Prefabs/PlayScene/UI/StarGold");
}

// Paths carry no extension, so ".json" is supplied for the lookup. EXPECT lets the loop go on
// after a failure, and one run reports all missing templates with their operations.
TEST(ConfigurePaths, EveryTemplateAndEffectExistsUnderAssets) {
    ResourceStore resources({SPRINKLES_ASSET_DIR});
    for (const auto& p : TemplatePaths())
        EXPECT_TRUE(resources.Resolve(p.path(), {".json"})) << p.name << " -> " << p.path();
}

TEST(ConfigurePaths, TutorialStepsAreNamedAfterTheirOperations) {
    // For example, Level1Step1 must return "Prefabs/PlayScene/Help/Level1Step1". A new step needs
    // its template named exactly like the operation.
    for (const auto& step : TutorialSteps())
        EXPECT_EQ(step.path(), std::string("Prefabs/PlayScene/Help/") + step.name);
}

TEST(ConfigurePaths, TileBordersAreFolderPrefixesHoldingTheBorderPieces) {
    // One piece per folder, paired by index with BORDER_FOLDERS. The loop below is bounded by
    // BORDER_FOLDERS alone, so a folder added there needs its sample at the same position here.
    const std::array<const char*, 4> sample = {"top_top_top", "bottom_bottom_bottom", "left_left_left",
                                               "right_right_right"};
    ResourceStore resources({SPRINKLES_ASSET_DIR});
    for (std::size_t i = 0; i < BORDER_FOLDERS.size(); ++i) {
        const std::string folder = BORDER_FOLDERS[i].path();
        // Piece names are appended with no separator, so without the final slash the folder's name
        // and "top_top_top" would run together into one wrong file name.
        EXPECT_EQ(folder.back(), '/') << BORDER_FOLDERS[i].name;
        EXPECT_TRUE(folder.starts_with("Prefabs/PlayScene/TileLayer/")) << folder;
        // Joins the two parts and looks the result up on disk, which shows that the prefix leads
        // to a real folder with pieces named for that side.
        EXPECT_TRUE(resources.Resolve(folder + sample[i], {".json"})) << folder + sample[i];
    }
}

} // namespace
} // namespace sprinkles
