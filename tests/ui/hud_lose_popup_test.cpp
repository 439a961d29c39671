/*
 * Plays the lose popup against a board that has run out of moves and checks what each way out
 * costs and leads to. Lose() does the set-up in a fixed order: progress is saved, the board and
 * HUD are built, the popup is opened, and then the save count and cues are taken as a baseline. A
 * test then calls a click handler, or presses the button bound to it, and reads coins, board and
 * settings at once. Closing and the trip to the map take time, so the engine is run before those
 * are checked.
 */
#include "hud_fixture.hpp"

#include "ui/animated_button.hpp"
#include "ui/play_hud.hpp"
#include "ui/ui_lose_popup.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_top.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

class LosePopup : public HudFixture {
protected:
    // The map's builder just counts its calls, so a departure shows as mapLoads going up by one.
    LosePopup() {
        engine->scene.RegisterScreen(MAP_SCREEN, [this](SceneService&) { ++mapLoads; });
    }

    // The play screen after the last move: the HUD, a board out of moves and the lose popup.
    UILosePopup& Lose(int coins, bool withBoard = true) {
        // Saved before the popup opens, because the popup's balance and offers depend on it, and
        // before savesBefore is read, so that these saves are not counted against the popup.
        Progress().SavePlayerCoin(coins);
        // The newest opened level is the one being played, unless a case says otherwise.
        if (!openedSet)
            Progress().SaveOpendedLevel(Level().level);
        // Without a board BuildPlayHud is skipped, so the popups have to be registered directly
        // before one can be opened.
        if (withBoard) {
            Board& b = MakeBoard();
            BuildPlayHud(Screen(), b);
            engine.Frame();
            // Set after the HUD's first frame, so its set-up is already over. The hint counter
            // starts at 3 so that a reset to 0 can be seen.
            b.state = GAME_STATE::OPENING_POPUP;
            b.checkHintCall = 3;
            b.score = 2100;
        } else {
            RegisterPlayPopups(engine->scene);
        }
        popup = Open(play_popups::LOSE);
        engine.Frame();
        // Baseline for the tests: a purchase is expected to bring the count to savesBefore + 1, a
        // refusal to leave it unchanged.
        savesBefore = Progress().SaveCount();
        ClearCues();
        return *popup->GetComponent<UILosePopup>();
    }
    bool LoseOpen() { return engine->scene.Find("LosePopup(Clone)") != nullptr; }
    bool ShopOpen() { return engine->scene.Find("ShopPopupPlay(Clone)") != nullptr; }

    // False for a missing part as well as for one hidden by itself or by a parent. It reads
    // through popup, so the popup must still exist.
    bool Shown(const std::string& part) {
        const SceneObject* object = popup->FindChild(part);
        return object && object->ActiveInHierarchy();
    }

    SceneObject* popup = nullptr;
    int savesBefore = 0;
    int mapLoads = 0;
    // Set it before calling Lose() to keep an opened level chosen by the test; otherwise Lose()
    // overwrites it with the level being played.
    bool openedSet = false;
};

// 275 coins do not cover the skip price of 300, yet the price is still shown.
TEST_F(LosePopup, ShowsTheCoinsAndBothPrices) {
    Lose(275);
    EXPECT_EQ(TextOf(*popup, "Coins"), "275");
    EXPECT_EQ(TextOf(*popup, "Keep Cost"), "90");
    EXPECT_EQ(TextOf(*popup, "Skip Cost"), "300");
}

// The price itself is enough: 90 - 90 leaves 0. Payment, moves and board state change inside the
// click; the popup is gone within 0.6 s.
TEST_F(LosePopup, KeepPlayingWithExactlyThePriceGivesFiveMovesAndCloses) {
    UILosePopup& lose = Lose(90);
    lose.KeepButtonClick();
    EXPECT_EQ(Progress().playerCoin, 0);
    EXPECT_EQ(Progress().SaveCount(), savesBefore + 1);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinPay"}));
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(PlayHud::Of(*board)->uiTop->movesText->text, "5");
    EXPECT_EQ(board->checkHintCall, 0);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    engine.Run(0.6);
    EXPECT_FALSE(LoseOpen());
    EXPECT_EQ(mapLoads, 0);
}

TEST_F(LosePopup, KeepPlayingGivesFiveMovesWhateverTheBoosterSize) {
    // Differs from 5, so moves taken from the booster setting would show up as 8.
    Settings().plusMoves = 8;
    UILosePopup& lose = Lose(500);
    lose.KeepButtonClick();
    EXPECT_EQ(board->moveLeft, 5);
    EXPECT_EQ(PlayHud::Of(*board)->uiTop->moves, 5);
}

// Each balance is one coin below its price: 89 for 90 and 299 for 300. The shop opens while the
// lose popup stays, so the player can come back to the offer.
TEST_F(LosePopup, ShortOfCoinsOpensTheShopAndChangesNothing) {
    struct Case {
        const char* button;
        int coins;
    };
    for (const Case c : {Case{"keep", 89}, Case{"skip", 299}}) {
        SCOPED_TRACE(c.button);
        UILosePopup& lose = Lose(c.coins);
        if (std::string(c.button) == "keep")
            lose.KeepButtonClick();
        else
            lose.SkipButtonClick();
        engine.Run(0.6);
        EXPECT_TRUE(ShopOpen());
        EXPECT_TRUE(LoseOpen());
        EXPECT_EQ(Progress().playerCoin, c.coins);
        EXPECT_EQ(Progress().SaveCount(), savesBefore);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        EXPECT_EQ(board->moveLeft, 0);
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
        EXPECT_EQ(Settings().autoPopup, 0);
        // Leaves time for a delayed map load, which must not come.
        engine.Run(1.2);
        EXPECT_EQ(mapLoads, 0);
        // Popups are looked up by name, so leftovers would be found by the next case.
        engine->scene.Destroy(engine->scene.Find("ShopPopupPlay(Clone)"));
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
    }
}

TEST_F(LosePopup, SkipPaysRecordsTheLevelAndOpensTheNextOnTheMap) {
    UILosePopup& lose = Lose(400);
    lose.SkipButtonClick();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinPay"}));
    // 2100 points is two stars: the level is recorded and its bonus paid on top of the skip price.
    EXPECT_EQ(board->star, 2);
    EXPECT_EQ(Progress().GetLevelStar(12), 2);
    EXPECT_EQ(Progress().GetLevelScore(12), 2100);
    // 400 - 300 for the skip + 20 for the two stars = 120.
    EXPECT_EQ(Progress().playerCoin, 400 - 300 + 20);
    // The level for the map to open: 12 + 1. It is already set here, before the map loads.
    EXPECT_EQ(Settings().autoPopup, 13);
    engine.Run(1.2);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(LosePopup, SkipIsOfferedOnlyWhereItOpensTheNextLevel) {
    struct Case {
        const char* name;
        int level;
        int opened;
        bool offered;
    };
    // The skip needs the played level to be the newest opened one and to have a successor: 12 of
    // 12 qualifies, 12 of 20 is already passed, and 100 has no next level.
    for (const Case c :
         {Case{"the newest level", 12, 12, true}, Case{"an older level", 12, 20, false},
          Case{"a level ahead of the map", 12, 1, false}, Case{"the last level", 100, 100, false}}) {
        SCOPED_TRACE(c.name);
        Level().level = c.level;
        Progress().SaveOpendedLevel(c.opened);
        openedSet = true;
        UILosePopup& lose = Lose(1000);
        EXPECT_EQ(Shown("Skip Button"), c.offered);
        EXPECT_EQ(Shown("Skip Cost"), c.offered);
        // Without the skip row the keep offer stands midway between the balance and the round
        // buttons, with no gap of bare cream left under it.
        const auto y = [this](const char* part) { return popup->FindChild(part)->localPosition.y; };
        if (!c.offered) {
            EXPECT_NEAR((y("Keep Button") + y("Keep Cost")) / 2,
                        (y("Coins Caption") + y("Replay Button")) / 2, 10);
        }
        // Called even where the button is hidden: the handler itself must refuse, leaving 1000
        // coins and the opened level as they were.
        lose.SkipButtonClick();
        EXPECT_EQ(Progress().playerCoin, c.offered ? 1000 - 300 + 20 : 1000);
        EXPECT_EQ(Progress().openedLevel, c.offered ? c.opened + 1 : c.opened);
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
        // Lets a departure begun by the skip finish, so it does not run into the next case.
        engine.Run(1.2);
        Settings().autoPopup = 0;
    }
}

TEST_F(LosePopup, ABoardThatCouldNeverMoveKeepsTheLifeAndSaysSo) {
    Settings().life = 3;
    Board& b = MakeBoard();
    // Marked before the popup opens, since the note, the hidden keep offer and the returned life
    // are decided on opening. Lose() has no step for this, so the set-up is written out here.
    b.deadBoard = true;
    BuildPlayHud(Screen(), b);
    engine.Frame();
    Progress().SaveOpendedLevel(Level().level);
    openedSet = true;
    popup = Open(play_popups::LOSE);
    engine.Frame();
    EXPECT_EQ(Settings().life, 4);
    EXPECT_EQ(TextOf(*popup, "Dead Board Note"), UILosePopup::DEAD_BOARD_NOTE);
    EXPECT_FALSE(Shown("Keep Button"));
    EXPECT_TRUE(Shown("Replay Button"));
    // Lives never pass the cap.
    Settings().life = Settings().maxLife;
    engine->scene.Destroy(popup);
    engine.Frame();
    popup = Open(play_popups::LOSE);
    engine.Frame();
    EXPECT_EQ(Settings().life, Settings().maxLife);
}

TEST_F(LosePopup, ReplayAndExitLeaveForTheMap) {
    struct Case {
        const char* button;
        int autoPopup;
    };
    for (const Case c : {Case{"replay", 12}, Case{"exit", 7}}) {
        SCOPED_TRACE(c.button);
        mapLoads = 0;
        // 7 is neither 0 nor the level, so a value left alone can be told from one cleared or
        // overwritten: replay stores 12, exit keeps 7.
        Settings().autoPopup = 7;
        UILosePopup& lose = Lose(50);
        if (std::string(c.button) == "replay")
            lose.ReplayButtonClick();
        else
            lose.ExitButtonClick();
        EXPECT_EQ(Settings().autoPopup, c.autoPopup);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        EXPECT_EQ(Progress().playerCoin, 50);
        engine.Run(1.2);
        EXPECT_EQ(mapLoads, 1);
    }
}

TEST_F(LosePopup, WithoutABoardKeepPlayingIsPaidAndSkippingIsNotOffered) {
    UILosePopup& keep = Lose(100, false);
    keep.KeepButtonClick();
    EXPECT_EQ(Progress().playerCoin, 10);
    engine.Run(0.6);
    EXPECT_FALSE(LoseOpen());

    // Without a board nothing could be recorded: a skip would take the coins for nothing.
    UILosePopup& skip = Lose(300, false);
    EXPECT_FALSE(Shown("Skip Button"));
    skip.SkipButtonClick();
    EXPECT_EQ(Progress().playerCoin, 300);
    EXPECT_EQ(Settings().autoPopup, 0);
    engine.Run(1.2);
    EXPECT_EQ(mapLoads, 0);
}

TEST_F(LosePopup, ASecondPressWhileItClosesDoesNotPayAgain) {
    // 200 covers the price twice, so a second payment would go through and leave 20 instead of
    // 110.
    Lose(200);
    AnimatedButton* keep = popup->FindChild("Keep Button")->GetComponent<AnimatedButton>();
    keep->Press();
    keep->Press();
    engine.Run(0.2);
    EXPECT_EQ(Progress().playerCoin, 110);
    EXPECT_EQ(Progress().SaveCount(), savesBefore + 1);
    EXPECT_EQ(board->moveLeft, 5);
}

TEST_F(LosePopup, ButtonsAreBoundToTheirActions) {
    struct Case {
        const char* button;
        int coinsAfter;
        int autoPopup;
    };
    // Goes through the button components, so a handler bound to the wrong button shows in the
    // coins: keep leaves 1000 - 90 = 910, skip 1000 - 300 + 20 = 720, the other two 1000.
    for (const Case c : {Case{"Keep Button", 910, 0}, Case{"Skip Button", 700 + 20, 13},
                         Case{"Replay Button", 1000, 12}, Case{"Exit Button", 1000, 0}}) {
        SCOPED_TRACE(c.button);
        Settings().autoPopup = 0;
        Lose(1000);
        popup->FindChild(c.button)->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
        EXPECT_EQ(Progress().playerCoin, c.coinsAfter);
        EXPECT_EQ(Settings().autoPopup, c.autoPopup);
        engine.Run(1.2);
        // Looked up by name because popup points to a destroyed object once the keep button has
        // closed it.
        engine->scene.Destroy(engine->scene.Find("LosePopup(Clone)"));
        if (board)
            engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(LosePopup, AfterABoardWithoutAnyPossibleMoveNoMovesAreSold) {
    Progress().SavePlayerCoin(500);
    Progress().SaveOpendedLevel(Level().level);
    Board& b = MakeBoard();
    BuildPlayHud(Screen(), b);
    // The board ends with moves unspent, so a sale would show as a changed move count.
    b.moveLeft = 12;
    b.deadBoard = true;
    b.state = GAME_STATE::OPENING_POPUP;
    popup = Open(play_popups::LOSE);
    engine.Frame();
    for (const char* part : {"Keep Button", "Keep Cost Coin", "Keep Cost"})
        EXPECT_FALSE(popup->FindChild(part)->ActiveSelf()) << part;
    EXPECT_TRUE(popup->FindChild("Skip Button")->ActiveSelf());
    // Hiding the button is not enough; a direct call must also leave coins, moves and state alone,
    // although 500 covers the price.
    popup->GetComponent<UILosePopup>()->KeepButtonClick();
    EXPECT_EQ(Progress().playerCoin, 500);
    EXPECT_EQ(b.moveLeft, 12);
    EXPECT_EQ(b.state, GAME_STATE::OPENING_POPUP);
    EXPECT_TRUE(LoseOpen());
}

} // namespace
} // namespace sprinkles
