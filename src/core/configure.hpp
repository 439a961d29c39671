#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

// The game's settings object: tuning values of the build, the run-time state that must outlive a
// screen (lives, the chosen start boosters, the map's automatic popup), the resource path of every
// template and effect, and the names of the saved keys. The first one created lives for the whole
// run; copies placed on later screens remove themselves.
class Configure : public Component {
public:
    // The one settings object; empty until the first screen that has one is built.
    static Ref<Configure> instance;

    // Sets the build's values (see docs/settings.md).
    Configure();

    // Seconds of a swap or swap-back; also one gingerbread step and the pause after it.
    float swapTime = 0;
    // Seconds of a piece's destroy animation; also how long a piece freed from a cage is protected.
    float destroyTime = 0;
    // Seconds a falling piece takes per cell.
    float dropTime = 0;
    // Seconds a row or column breaker grows before its big explosion.
    float changingTime = 0;
    // Seconds without a move before a hint is shown.
    float hintDelay = 0;
    // Points per destroyed piece, multiplied by the cascade wave.
    int scoreItem = 0;
    // Points per destroyed piece while the leftover moves are played out.
    int finishedScoreItem = 0;
    // Coins for a win with one star.
    int bonus1Star = 0;
    // Coins for a win with two stars.
    int bonus2Star = 0;
    // Coins for a win with three stars.
    int bonus3Star = 0;
    // Boosters in purchase package 1.
    int package1Amount = 0;
    // Boosters in purchase package 2.
    int package2Amount = 0;
    // First level at which the five-moves start booster can be chosen.
    int beginFiveMovesLevel = 0;
    // First level at which the rainbow start booster can be chosen.
    int beginRainbowLevel = 0;
    // First level at which the bomb-breaker start booster can be chosen.
    int beginBombBreakerLevel = 0;
    // Coins for package 1 of the five-moves start booster.
    int beginFiveMovesCost1 = 0;
    // Coins for package 2 of the five-moves start booster.
    int beginFiveMovesCost2 = 0;
    // Coins for package 1 of the rainbow start booster.
    int beginRainbowCost1 = 0;
    // Coins for package 2 of the rainbow start booster.
    int beginRainbowCost2 = 0;
    // Coins for package 1 of the bomb-breaker start booster.
    int beginBombBreakerCost1 = 0;
    // Coins for package 2 of the bomb-breaker start booster.
    int beginBombBreakerCost2 = 0;
    // Coins to continue a lost level with more moves.
    int keepPlayingCost = 0;
    // Coins to skip a lost level.
    int skipLevelCost = 0;
    // Coins for package 1 of the single-piece booster.
    int singleBreakerCost1 = 0;
    // Coins for package 2 of the single-piece booster.
    int singleBreakerCost2 = 0;
    // Coins for package 1 of the row booster.
    int rowBreakerCost1 = 0;
    // Coins for package 2 of the row booster.
    int rowBreakerCost2 = 0;
    // Coins for package 1 of the column booster.
    int columnBreakerCost1 = 0;
    // Coins for package 2 of the column booster.
    int columnBreakerCost2 = 0;
    // Coins for package 1 of the rainbow booster.
    int rainbowBreakerCost1 = 0;
    // Coins for package 2 of the rainbow booster.
    int rainbowBreakerCost2 = 0;
    // Coins for package 1 of the oven booster.
    int ovenBreakerCost1 = 0;
    // Coins for package 2 of the oven booster.
    int ovenBreakerCost2 = 0;
    // Moves added by the five-moves start booster.
    int plusMoves = 5;
    // Hints are shown only when true.
    bool showHint = false;
    // Dollars shown for coin product 1.
    float product1Price = 0;
    // Dollars shown for coin product 2.
    float product2Price = 0;
    // Dollars shown for coin product 3.
    float product3Price = 0;
    // Dollars shown for coin product 4.
    float product4Price = 0;
    // Coins of product 1.
    int product1Coin = 0;
    // Coins of product 2.
    int product2Coin = 0;
    // Coins of product 3.
    int product3Coin = 0;
    // Coins of product 4.
    int product4Coin = 0;
    // Level whose popup the map opens by itself when it starts; 0 for none.
    int autoPopup = 0;
    // The five-moves start booster is chosen for the coming level.
    bool beginFiveMoves = false;
    // The rainbow start booster is chosen for the coming level.
    bool beginRainbow = false;
    // The bomb-breaker start booster is chosen for the coming level.
    bool beginBombBreaker = false;
    // True while a tutorial control is held down; the board ignores touches meanwhile.
    bool touchIsSwallowed = false;
    // Number of the last level.
    int maxLevel = 100;
    // A swap that makes no line is swapped back only when true.
    bool checkSwap = false;
    // The level popup keeps its leaderboard control only when true.
    bool FBLeaderboard = false;
    // Cascade wave of one turn from which an encouraging popup is shown.
    int encouragingPopup = 0;
    // Lives the player has now.
    int life = 0;
    // Seconds until the next life comes back; 0 while no recovery runs.
    float timer = 0;
    // Date-time text from which time away is credited to the lives.
    std::string exitDateTime;
    // Most lives a player can hold.
    int maxLife = 0;
    // Hours of the time one life takes to come back.
    int lifeRecoveryHour = 0;
    // Minutes of the time one life takes to come back.
    int lifeRecoveryMinute = 0;
    // Seconds of the time one life takes to come back.
    int lifeRecoverySecond = 0;
    // Coins per missing life when lives are bought.
    int recoveryCostPerLife = 0;

    // Saved keys, fixed for the run.
    // File name of the saved progress.
    static inline const std::string game_data = "donut.dat";
    // Keys of the saved progress document.
    static inline const std::string opened_level = "opened_level";
    static inline const std::string level_statistics = "level_statistics";
    static inline const std::string level_star = "level_star";
    static inline const std::string level_score = "level_score";
    static inline const std::string level_number = "level_number";
    static inline const std::string player_coin = "player_coin";
    static inline const std::string single_breaker = "single_breaker";
    static inline const std::string row_breaker = "row_breaker";
    static inline const std::string column_breaker = "column_breaker";
    static inline const std::string rainbow_breaker = "rainbow_breaker";
    static inline const std::string oven_breaker = "oven_breaker";
    static inline const std::string begin_five_moves = "begin_five_moves";
    static inline const std::string begin_rainbow = "begin_rainbow";
    static inline const std::string begin_bomb_breaker = "begin_bomb_breaker";
    // Preference keys of the life state.
    static inline const std::string exit_date_time = "string_exit_date_time";
    static inline const std::string stringLife = "string_life";
    static inline const std::string stringTimer = "string_timer";
    // Preference key: 1 while the player wants the beams and bursts of specials toned down.
    static inline const std::string reduce_flashes = "reduce_flashes";
    // True while "reduce_flashes" is 1 (absent reads as off).
    static bool ReduceFlashes();

    // Writes lives, timer and the current date-time to the preferences and flushes them. While the
    // life state is still exactly what was read (no life bar has run yet), the stored date is
    // written back instead of now, so that time away before the map opens is still credited.
    void SaveLifeInfo();
    // Reads lives, timer and the exit date-time from the preferences (defaults: maxLife, 0, the zero
    // date-time text).
    void LoadLifeInfo();
    // The date-time text that means "no time stored": the zero date-time in the general format.
    static std::string ZeroDateTimeText();

    // Becomes the instance, or removes this copy when one already exists.
    void Awake() override;
    // Stores the life state on the way to the background; reloads it on the map when coming back.
    void OnApplicationPause(bool paused) override;
    // Stores the life state.
    void OnApplicationQuit() override;

    // Resource paths of templates, effects and tutorial steps.
    // The empty cell that holds a tile, a piece and layers.
    static std::string NodePrefab();
    // Tile backgrounds: light, dark and the invisible tile of a hole.
    static std::string LightTilePrefab();
    static std::string DarkTilePrefab();
    static std::string NoneTilePrefab();
    // Folder prefixes (ending in "/") of the border pieces on each side of a tile.
    static std::string TileBorderTop();
    static std::string TileBorderBottom();
    static std::string TileBorderLeft();
    static std::string TileBorderRight();
    // Plain donuts by colour number.
    static std::string Donut1();
    static std::string Donut2();
    static std::string Donut3();
    static std::string Donut4();
    static std::string Donut5();
    static std::string Donut6();
    // Bomb breakers by colour number.
    static std::string Donut1BombBreaker();
    static std::string Donut2BombBreaker();
    static std::string Donut3BombBreaker();
    static std::string Donut4BombBreaker();
    static std::string Donut5BombBreaker();
    static std::string Donut6BombBreaker();
    // Column breakers by colour number.
    static std::string Donut1ColumnBreaker();
    static std::string Donut2ColumnBreaker();
    static std::string Donut3ColumnBreaker();
    static std::string Donut4ColumnBreaker();
    static std::string Donut5ColumnBreaker();
    static std::string Donut6ColumnBreaker();
    // Row breakers by colour number.
    static std::string Donut1RowBreaker();
    static std::string Donut2RowBreaker();
    static std::string Donut3RowBreaker();
    static std::string Donut4RowBreaker();
    static std::string Donut5RowBreaker();
    static std::string Donut6RowBreaker();
    // X breakers by colour number.
    static std::string Donut1XBreaker();
    static std::string Donut2XBreaker();
    static std::string Donut3XBreaker();
    static std::string Donut4XBreaker();
    static std::string Donut5XBreaker();
    static std::string Donut6XBreaker();
    // The rainbow piece.
    static std::string DonutRainbow();
    // The marshmallow blocker.
    static std::string Marshmallow();
    // Gingerbread men by colour number, and the one of any colour.
    static std::string Gingerbread1();
    static std::string Gingerbread2();
    static std::string Gingerbread3();
    static std::string Gingerbread4();
    static std::string Gingerbread5();
    static std::string Gingerbread6();
    static std::string GingerbreadGeneric();
    // Chocolate by layer count.
    static std::string Chocolate1();
    static std::string Chocolate2();
    static std::string Chocolate3();
    static std::string Chocolate4();
    static std::string Chocolate5();
    static std::string Chocolate6();
    // Rock candy by colour number, and the one of any colour.
    static std::string RockCandy1();
    static std::string RockCandy2();
    static std::string RockCandy3();
    static std::string RockCandy4();
    static std::string RockCandy5();
    static std::string RockCandy6();
    static std::string RockCandyGeneric();
    // Collectibles by number, and their exit box.
    static std::string Collectible1();
    static std::string Collectible2();
    static std::string Collectible3();
    static std::string Collectible4();
    static std::string Collectible5();
    static std::string Collectible6();
    static std::string Collectible7();
    static std::string Collectible8();
    static std::string Collectible9();
    static std::string Collectible10();
    static std::string Collectible11();
    static std::string Collectible12();
    static std::string Collectible13();
    static std::string Collectible14();
    static std::string Collectible15();
    static std::string Collectible16();
    static std::string Collectible17();
    static std::string Collectible18();
    static std::string Collectible19();
    static std::string Collectible20();
    static std::string CollectibleBox();
    // Colourless special pieces made by combinations.
    static std::string ColumnRowBreaker();
    static std::string GenericBombBreaker();
    static std::string GenericXBreaker();
    // Waffle layers by thickness, and the cage.
    static std::string Waffle1();
    static std::string Waffle2();
    static std::string Waffle3();
    static std::string Cage1();
    // Donut explosion effects by colour.
    static std::string BlueDonutExplosion();
    static std::string GreenDonutExplosion();
    static std::string OrangeDonutExplosion();
    static std::string PurpleDonutExplosion();
    static std::string RedDonutExplosion();
    static std::string YellowDonutExplosion();
    // Breaker explosion effects by colour number.
    static std::string BreakerExplosion1();
    static std::string BreakerExplosion2();
    static std::string BreakerExplosion3();
    static std::string BreakerExplosion4();
    static std::string BreakerExplosion5();
    static std::string BreakerExplosion6();
    // Row and column breaker stripe effects by colour number.
    static std::string ColRowBreaker1();
    static std::string ColRowBreaker2();
    static std::string ColRowBreaker3();
    static std::string ColRowBreaker4();
    static std::string ColRowBreaker5();
    static std::string ColRowBreaker6();
    // One-off effects.
    static std::string RainbowExplosion();
    static std::string RingExplosion();
    static std::string MarshmallowExplosion();
    static std::string ChocolateExplosion();
    static std::string BoosterActive();
    static std::string StarExplode();
    // Stripe flights of a column breaker by colour number.
    static std::string ColumnBreakerAnimation1();
    static std::string ColumnBreakerAnimation2();
    static std::string ColumnBreakerAnimation3();
    static std::string ColumnBreakerAnimation4();
    static std::string ColumnBreakerAnimation5();
    static std::string ColumnBreakerAnimation6();
    // Wide stripe flights of a big column breaker by colour number.
    static std::string BigColumnBreakerAnimation1();
    static std::string BigColumnBreakerAnimation2();
    static std::string BigColumnBreakerAnimation3();
    static std::string BigColumnBreakerAnimation4();
    static std::string BigColumnBreakerAnimation5();
    static std::string BigColumnBreakerAnimation6();
    // The gold star of the win popup and of the progress bar (one template for both).
    static std::string StarGold();
    static std::string ProgressGoldStar();
    // The board's mask.
    static std::string Mask();
    // The picture shown while a screen loads.
    static std::string LoadingImage();
    // Tutorial steps; the "Begin" ones are shown on the map.
    static std::string Level1Step1();
    static std::string Level1Step2();
    static std::string Level1Step3();
    static std::string Level2Step1();
    static std::string Level2Step2();
    static std::string Level2Step3();
    static std::string Level3Step1();
    static std::string Level3Step2();
    static std::string Level3Step3();
    static std::string Level3Step4();
    static std::string Level3Step5();
    static std::string Level4Step1();
    static std::string Level4Step2();
    static std::string Level4Step3();
    static std::string Level5Step1();
    static std::string Level5Step2();
    static std::string Level6Step1();
    static std::string Level7Step1();
    static std::string Level7Step2();
    static std::string Level9Step1();
    static std::string Level10BeginStep1();
    static std::string Level12Step1();
    static std::string Level12Step2();
    static std::string Level13Step1();
    static std::string Level13Step2();
    static std::string Level15Step1();
    static std::string Level15Step2();
    static std::string Level16Step1();
    static std::string Level18Step1();
    static std::string Level18Step2();
    static std::string Level20BeginStep1();
    static std::string Level23BeginStep1();
    static std::string Level25Step1();
    static std::string Level25Step2();
    static std::string Level31Step1();
    static std::string Level61Step1();
    static std::string Level76Step1();

private:
    // The build's tuning values, all in one place.
    void ApplyBuildValues();
    // True while life, timer and exitDateTime still hold what LoadLifeInfo read.
    bool LifeStateAsLoaded() const;

    int loadedLife = 0;
    float loadedTimer = 0;
    std::string loadedExitDateTime;
};

} // namespace sprinkles
