#include "core/configure.hpp"

namespace sprinkles {

// Every tuning value of the build. docs/settings.md explains each choice; keep the two in step.
void Configure::ApplyBuildValues() {
    // Timing, in seconds.
    swapTime = 0.2f;
    destroyTime = 0.25f;
    dropTime = 0.1f;
    changingTime = 0.3f;
    hintDelay = 5.0f;

    // Score per destroyed piece (times the cascade wave).
    scoreItem = 50;
    finishedScoreItem = 5;

    // Coins for a win by stars.
    bonus1Star = 10;
    bonus2Star = 20;
    bonus3Star = 30;

    // Booster packages: a small one and a larger one at a tenth off per booster.
    package1Amount = 3;
    package2Amount = 5;

    // Start boosters unlock with their map tutorials.
    beginFiveMovesLevel = 10;
    beginRainbowLevel = 20;
    beginBombBreakerLevel = 23;

    // Booster prices in coins, package 1 then package 2.
    beginFiveMovesCost1 = 90;
    beginFiveMovesCost2 = 135;
    beginRainbowCost1 = 120;
    beginRainbowCost2 = 180;
    beginBombBreakerCost1 = 100;
    beginBombBreakerCost2 = 150;
    singleBreakerCost1 = 60;
    singleBreakerCost2 = 90;
    rowBreakerCost1 = 80;
    rowBreakerCost2 = 120;
    columnBreakerCost1 = 80;
    columnBreakerCost2 = 120;
    rainbowBreakerCost1 = 120;
    rainbowBreakerCost2 = 180;
    ovenBreakerCost1 = 50;
    ovenBreakerCost2 = 75;

    // A lost level: five more moves, or skipping it.
    keepPlayingCost = 90;
    skipLevelCost = 300;

    // Rules of play.
    showHint = true;
    checkSwap = true;
    encouragingPopup = 3;
    FBLeaderboard = false;

    // Coin products: more coins per dollar in the larger packs.
    product1Price = 0.99f;
    product2Price = 4.99f;
    product3Price = 9.99f;
    product4Price = 19.99f;
    product1Coin = 100;
    product2Coin = 550;
    product3Coin = 1200;
    product4Coin = 2600;

    // Lives: five, one back every thirty minutes.
    maxLife = 5;
    lifeRecoveryHour = 0;
    lifeRecoveryMinute = 30;
    lifeRecoverySecond = 0;
    recoveryCostPerLife = 30;
}

} // namespace sprinkles
