// The level-complete dialog: the reward stored at once, the stars, the coin flight and count-up,
// the life given back, and where each button leads.
#include "DialogScenario.h"

#include "app/LogTexts.h"
#include "dialogs/GameSuccessLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "state/StoredState.h"

using dialog_test::LevelResult;
using engine::Node;
using play_test::levelInfo;

namespace {

// Finishes a level with chosen stars, combos and score, opens the level-complete dialog on it and
// follows the reward from the store to the screen. The whole reward is stored on opening, while
// the label starts at the star gold and rises as coins land: each landing raises the gold target,
// and the shown number then counts up to it. win() builds this state for the tests, so whatever
// else the dialog reads on opening, such as the sound setting or the best score, must be stored
// before it is called. Other tests tap the buttons and check the map requests, the restarted level
// or the events sent.
class GameSuccessLayerTest : public dialog_test::DialogScenario {
protected:
    // Wins the level with the stored stars and combo counts and opens the dialog on it, as the
    // win flow does (at z-order 100 on the level).
    GameSuccessLayer* win(int levelIndex, int stars, const std::array<int, 5>& combos, int score = 7000) {
        // The stars reach the dialog through the store, not through the result, so they must be
        // written before it is created.
        StoredState::set(StoreKeys::levelStar(levelIndex), stars);
        LevelResult result;
        result.score = score;
        result.combos = combos;
        play = finishedLevel(levelIndex, levelInfo(levelIndex + 1, 6000, 0, 0, -1, 0, 10, 10), result);
        if (!play) return nullptr;
        GameSuccessLayer* dialog = GameSuccessLayer::create(levelIndex, play);
        if (dialog) play->addChild(dialog, 100);
        return dialog;
    }
    static std::string goldText(GameSuccessLayer* dialog) {
        auto* label = dynamic_cast<engine::Label*>(dialog->findDescendant("goldfont"));
        return label ? label->getString() : "<no goldfont>";
    }
    // Coins are the dialog's direct child sprites whose picture name begins with "jewel". The list
    // holds references, so a test can go on reading a coin after the dialog has removed it.
    static std::vector<engine::RefPtr<engine::Sprite>> coinsOf(GameSuccessLayer* dialog) {
        std::vector<engine::RefPtr<engine::Sprite>> coins;
        for (Node* n : dialog->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n))
                if (s->getPictureName().rfind("jewel", 0) == 0) coins.emplace_back(s);
        return coins;
    }

    // Set by win(); null until then.
    PlayScene* play = nullptr;
};

TEST_F(GameSuccessLayerTest, GoldIsStoredAtOnceAndTheLabelStartsAtTheStarGold) {
    struct Case {
        const char* name;
        int stars;
        std::array<int, 5> combos;
        int paid;      // stored the moment the dialog opens
        int starGold;  // shown at once
        size_t coins;
    };
    // Star gold is 80 plus 20 for each star, and a combo of size n adds 5 * n. One star with two
    // of size 1 and one of size 3 gives 100 + 10 + 15 = 125, carried by three coins, one for each
    // combo.
    const Case cases[] = {
        {"three stars, no combos", 3, {0, 0, 0, 0, 0}, 140, 140, 0},
        {"one star, 2 of size 1 and 1 of size 3", 1, {2, 0, 1, 0, 0}, 125, 100, 3},
        {"no stars stored", 0, {0, 0, 0, 0, 0}, 80, 80, 0},
        {"two stars, one of size 5", 2, {0, 0, 0, 0, 1}, 145, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A balance other than zero shows that the reward is added to the gold and does not
        // replace it.
        StoredState::set(StoreKeys::goldNum, 1000);
        GameSuccessLayer* dialog = win(7, c.stars, c.combos);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000 + c.paid);
        EXPECT_EQ(goldText(dialog), std::to_string(c.starGold));
        EXPECT_EQ(coinsOf(dialog).size(), c.coins);
        // Stars fill up from the first: with two stored, star1 and star2 are visible and star3 is
        // hidden.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(dialog->findDescendant("star" + std::to_string(i))->isVisible(), c.stars >= i) << i;
        for (int i = 1; i <= 5; ++i) {
            auto* num = dynamic_cast<engine::Label*>(dialog->findDescendant("num" + std::to_string(i)));
            ASSERT_NE(num, nullptr);
            // The labels count from 1 and the array from 0, so num3 shows combos[2].
            EXPECT_EQ(num->getString(), "*" + std::to_string(c.combos[i - 1])) << i;
        }
        // Three seconds on, every coin has landed and the label shows the whole reward.
        advanceSeconds(3.5f);
        EXPECT_EQ(goldText(dialog), std::to_string(c.paid));
        EXPECT_TRUE(coinsOf(dialog).empty());
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000 + c.paid) << "the count-up stores nothing more";
        engine::Director::instance().reset();
    }
}

TEST_F(GameSuccessLayerTest, CoinsLandAt18And21And24SecondsAndTheLabelEndsAt125) {
    GameSuccessLayer* dialog = win(7, 1, {2, 0, 1, 0, 0});
    ASSERT_NE(dialog, nullptr);
    // Taken before any frame runs, because landed coins leave the dialog and could not be found
    // later.
    const auto coins = coinsOf(dialog);
    ASSERT_EQ(coins.size(), 3u);
    // The first two coins start on the size-1 jewel, the third on the size-3 one.
    EXPECT_EQ(coins[0]->getPictureName(), "jewel1.png");
    EXPECT_EQ(coins[2]->getPictureName(), "jewel3.png");
    EXPECT_EQ(coins[2]->getPosition(), dialog->findDescendant("jewel3")->getPosition());
    // A coin is already there when the dialog opens but stays invisible at first.
    EXPECT_EQ(coins[0]->getOpacity(), 0);

    const engine::Vec2 target(GameSuccessLayer::kCoinTargetX, GameSuccessLayer::kCoinTargetY);
    // -1 marks a coin still on its way; only the first frame at the target is kept.
    std::vector<int> landedFrame(coins.size(), -1);
    std::vector<int> goldTargets;
    // Four seconds leave room for the last landing at 2.4 s and the 0.3 s its 15 gold take to
    // count up.
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        stepFrames(1);
        for (size_t i = 0; i < coins.size(); ++i)
            if (landedFrame[i] < 0 && coins[i]->getPosition().distance(target) < 0.5f) landedFrame[i] = frame;
        // Notes the target only when it changes, which leaves the steps: 100, then 105 and 110
        // from the size-1 coins, then 125 from the size-3 coin.
        if (goldTargets.empty() || goldTargets.back() != dialog->getGoldTarget())
            goldTargets.push_back(dialog->getGoldTarget());
    }
    const int expected[] = {108, 126, 144};  // 1.8 s, 2.1 s, 2.4 s at 60 frames a second
    // Two frames of slack either way allow for rounding in the frame times.
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_NEAR(landedFrame[i], expected[i], 2) << "coin " << i;
    EXPECT_EQ(goldTargets, (std::vector<int>{100, 105, 110, 125}));
    EXPECT_EQ(audio().count("effect", "sound/coin.wav"), 3);
    EXPECT_EQ(goldText(dialog), "125");
    EXPECT_EQ(dialog->getGoldShown(), 125);
}

// The label counts up one coin every 0.02 s: fifty a second, so the 25 gold of a size-5 jewel
// take half a second to show, in any stretch of twelve frames ten more.
TEST_F(GameSuccessLayerTest, TheLabelCountsUpFiftyCoinsASecond) {
    GameSuccessLayer* dialog = win(7, 2, {0, 0, 0, 0, 1});
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getGoldShown(), 120);
    // Stops on the frame in which the coin lands, so the stretches below are measured from the
    // start of the count-up. The limit of 240 frames keeps a lost coin from hanging the test.
    for (int frame = 0; frame < 4 * 60 && dialog->getGoldTarget() == 120; ++frame) stepFrames(1);
    ASSERT_EQ(dialog->getGoldTarget(), 145) << "the coin never landed";
    std::vector<int> shown;
    for (int stretch = 0; stretch < 3; ++stretch) {
        stepFrames(12);
        shown.push_back(dialog->getGoldShown());
    }
    // Twelve frames are 0.2 s, or ten gold: 120 becomes 130, then 140. Only five are left for the
    // third stretch, which must stop at 145 and not run on to 150.
    EXPECT_EQ(shown, (std::vector<int>{130, 140, 145}));
    EXPECT_EQ(goldText(dialog), "145");
}

TEST_F(GameSuccessLayerTest, CoinsFlySilentlyWhenSoundWasOffAtOpening) {
    // Must come before win(), since it is the setting at opening that counts here.
    StoredState::set(StoreKeys::soundable, false);
    GameSuccessLayer* dialog = win(7, 1, {1, 1, 0, 0, 0});
    ASSERT_NE(dialog, nullptr);
    advanceSeconds(3.0f);
    EXPECT_EQ(audio().count("effect", "sound/coin.wav"), 0);
    // The gold still arrives without the sound: 100 for one star, 5 for size 1 and 10 for size 2.
    EXPECT_EQ(goldText(dialog), "115");
}

TEST_F(GameSuccessLayerTest, TheLifeComesBackOnEveryWinEvenAboveFive) {
    struct Case {
        bool stored;
        int before;
        int after;
    };
    // With no life count stored, the win leaves it reading 0. Otherwise one life is added with no
    // upper limit, so 5 becomes 6 and 7 becomes 8. The case without a stored count has to run
    // first, because the others write one.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 4, 5}, Case{true, 5, 6}, Case{true, 7, 8}}) {
        if (c.stored) StoredState::set(StoreKeys::lifeCountElsewhere, c.before);
        ASSERT_NE(win(3, 2, {}), nullptr);
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), c.after) << c.before;
        engine::Director::instance().reset();
    }
}

TEST_F(GameSuccessLayerTest, ShowsTheLevelScoresAndReportsTheWin) {
    // The best score is higher than the 7350 of this win, so the two labels cannot be mistaken for
    // each other.
    StoredState::set(StoreKeys::levelBestScore(10), 9100);
    GameSuccessLayer* dialog = win(10, 2, {}, 7350);
    ASSERT_NE(dialog, nullptr);
    auto text = [dialog](const char* name) {
        auto* l = dynamic_cast<engine::Label*>(dialog->findDescendant(name));
        return l ? l->getString() : std::string("<none>");
    };
    EXPECT_EQ(text("levelfont"), "11");
    EXPECT_EQ(text("bestfont"), "9100");
    EXPECT_EQ(text("scorefont"), "7350");
    // Comparing the whole list also fixes the order and rules out any further event.
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"showAdmobIWIN", "um_finishlevel"}));
    EXPECT_EQ(findSent("um_finishlevel")->param("info"), "11");
    // The log carries the zero-based index 10, while the label and the report give the level
    // number 11.
    EXPECT_TRUE(logContains("level : 10"));
    EXPECT_TRUE(logContains(LogTexts::kFinishLevel));
}

TEST_F(GameSuccessLayerTest, NextAndBackOpenTheMapAsTheLevelAndTheHighestOpenLevelSay) {
    struct Case {
        const char* name;
        const char* button;
        int levelIndex;
        int lockNum;
        bool plain;
        int mapLevel;
        bool showTarget;
    };
    // No level follows this one, so both next and back must fall back to the plain map.
    constexpr int kLast = GameSuccessLayer::kLastLevelIndex;
    // Next asks for the following level with its target dialog. Back moves the map on only from
    // the highest open level: index 12 with lockNum 12 asks for 13 without the dialog, while index
    // 5 with lockNum 12 gets the plain map.
    const Case cases[] = {
        {"next after level 11", "Button_7", 10, 10, false, 11, true},
        {"next after the last level", "Button_7", kLast, kLast, true, 0, false},
        {"back on the highest open level", "Button_7_Copy_0", 12, 12, false, 13, false},
        {"back on an older level", "Button_7_Copy_0", 5, 12, true, 0, false},
        {"back after the last level", "Button_7_Copy_0", kLast, kLast, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapRequests.clear();
        StoredState::set(StoreKeys::lockNum, c.lockNum);
        GameSuccessLayer* dialog = win(c.levelIndex, 3, {});
        ASSERT_NE(dialog, nullptr);
        tapWidget(dialog, std::string("Panel_1/") + c.button);
        ASSERT_EQ(mapRequests.size(), 1u);
        EXPECT_EQ(mapRequests[0].plain, c.plain);
        // A plain request carries no level, so the zeros in those cases are only fillers and are
        // not compared.
        if (!c.plain) {
            EXPECT_EQ(mapRequests[0].levelIndex, c.mapLevel);
            EXPECT_EQ(mapRequests[0].showTarget, c.showTarget);
        }
        EXPECT_TRUE(mapShownAfterFade());
        EXPECT_EQ(StoredState::get(StoreKeys::lockNum), c.lockNum) << "the dialog never opens levels itself";
        engine::Director::instance().reset();
    }
}

TEST_F(GameSuccessLayerTest, RestartPlaysTheSameLevelAgainWithoutTheMap) {
    GameSuccessLayer* dialog = win(4, 1, {});
    ASSERT_NE(dialog, nullptr);
    // Copied before the tap, because the restart replaces this play scene and the old pointer must
    // not be read afterwards.
    const std::string info = play->getInfo();
    tapWidget(dialog, "Panel_1/Button_7_Copy");
    // The new level is looked for only once the scene change is over, with two seconds allowed for
    // it.
    ASSERT_TRUE(stepUntil([] { return !engine::Director::instance().isInTransition(); }, 2 * 60));
    EXPECT_TRUE(mapRequests.empty());
    engine::Scene* running = runningScene();
    ASSERT_NE(running, nullptr);
    PlayScene* again = nullptr;
    for (Node* n : running->getChildren())
        if (auto* p = dynamic_cast<PlayScene*>(n)) again = p;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->view().board.levelIndex, 4);
    // The same level text shows that the level was started anew with the same data, not merely
    // with the same index.
    EXPECT_EQ(again->getInfo(), info);
}

TEST_F(GameSuccessLayerTest, ShareReportsTheHighestOpenLevelAndStaysOpen) {
    // 17 differs from the index 2 being played, so the reported number can only come from the
    // stored highest open level.
    StoredState::set(StoreKeys::lockNum, 17);
    GameSuccessLayer* dialog = win(2, 3, {});
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog has already reported the win; clearing leaves only the events of the
    // share button.
    java.clear();
    tapWidget(dialog, "Panel_1/share");
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"GoogleSbLeader", "GoogleJia"}));
    EXPECT_EQ(findSent("GoogleSbLeader")->param("info"), "17");
    // Sharing must not close the dialog: it still hangs on the play scene and no map was asked
    // for.
    EXPECT_EQ(dialog->getParent(), play);
    EXPECT_TRUE(mapRequests.empty());
}

TEST_F(GameSuccessLayerTest, TouchesOutsideTheButtonsReachNothingBelow) {
    GameSuccessLayer* dialog = win(2, 3, {});
    ASSERT_NE(dialog, nullptr);
    // The probe sits one step below the dialog's z-order of 100 on the same parent.
    addTouchProbe(play, 99);
    tap(engine::Vec2(40, 40));
    stepFrames(1);
    EXPECT_EQ(probeTouches, 0);
    // The same tap without the dialog must reach the probe, which proves that the 0 above came
    // from the dialog and not from a deaf probe.
    dialog->removeFromParent();
    tap(engine::Vec2(40, 40));
    EXPECT_EQ(probeTouches, 1) << "the probe hears touches once the dialog is gone";
}

TEST_F(GameSuccessLayerTest, NeedsAPlayScene) { EXPECT_EQ(GameSuccessLayer::create(3, nullptr), nullptr); }

}  // namespace
