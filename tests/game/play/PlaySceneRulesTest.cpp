// The level's rules: stars, the end of timed and untimed levels, the revive offer, the roll-out
// into the fail dialog and the clock's warning sound.
#include "PlayTestSupport.h"
#include "dialogs/PriceLabel.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "state/Prices.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

// Starts levels with chosen targets and forces their ends, by an emptied board or a fifth lost
// ball, then reads the dialogs that come up.
class PlaySceneRulesTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // frameIs looks frames up in the cache, so the sheets have to be loaded before a test
        // compares pictures.
        for (const char* sheet : {"ball.plist", "play.plist", "fuhuo.plist", "pic.plist"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    // Level index 30: no lesson, not a rate-prompt level.
    PlayScene* level(int score, int time, int jewels, int kind) {
        // A time of 0 makes the level untimed, and a kind of -1 with 0 jewels leaves the score as
        // the only goal.
        return startStraightLevel(30, levelInfo(31, score, time, jewels, kind, 0, 4, 30));
    }
    // Leaves the board finished: no balls on the path and none still to roll in, which is the
    // state checkWin is then asked to judge.
    void clearBoard(PlayScene* play) {
        setChain(play, {}, {});
        PlaySetUp(*play).setNothingMoreToCome();
    }
    Node* fuhuo(const char* name) { return findNode(std::string("FuhuoLayer/Panel_1/") + name); }
    // Finds a direct child of the running scene; the null check lets stepUntil poll it even when
    // no scene is running.
    Node* dialog(const char* name) { return runningScene() ? runningScene()->getChildByName(name) : nullptr; }
    // Clicks a button of the revive offer as the player would.
    void click(const char* name) {
        Node* button = fuhuo(name);
        // A fatal assertion returns from this helper only, not from the test that called it.
        ASSERT_NE(button, nullptr) << name;
        const Size size = button->getContentSize();
        // The middle of the button, taken in its own coordinates and converted to world space, so
        // the tap lands on it wherever the dialog places it.
        tap(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    // Compares frame objects, not names; a missing node or one that is not a sprite gives false.
    bool frameIs(Node* node, const char* frame) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->getSpriteFrame() == SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }
    // The fifth ball drops into the hole.
    void dropFifthBall(PlayScene* play) {
        // The head starts 7 points short of the path's end, and the push of 3 brings it to end -
        // 4, which is far enough to drop.
        const int end = static_cast<int>(play->getPathPoints().size());
        setChain(play, {1, 2, 3, 4}, touching(end - 7, 4, play->view().board.ballSpacing));
        // Four balls count as lost already, so a single drop reaches the limit of five.
        PlaySetUp(*play).setBallsLost(4);
        play->pushBallFrom(0, 3);
        ASSERT_EQ(play->view().goals.ballsLost, 5);
    }
};

TEST_F(PlaySceneRulesTest, StarsFromScoreAndJewelsAreStoredOnAWin) {
    struct Case {
        int kind, target, reached, stars;
    };
    const Case cases[] = {
        {-1, 6000, 6000, 1}, {-1, 6000, 7801, 2}, {-1, 6000, 9001, 3},  // score levels
        {3, 4, 4, 2},        {3, 4, 7, 3},                              // small jewel target: at least 2
        {3, 10, 10, 1},      {3, 10, 15, 1},      {3, 10, 16, 3},
    };
    for (const Case& c : cases) {
        PlayScene* play = c.kind == -1 ? level(c.target, 0, 0, -1) : level(0, 0, c.target, c.kind);
        ASSERT_NE(play, nullptr);
        if (c.kind == -1)
            play->getPlayLayer()->setScore(c.reached);
        else
            play->getPlayLayer()->setJewel(c.reached);
        clearBoard(play);
        play->checkWin();
        advanceSeconds(1.1f);
        EXPECT_EQ(StoredState::get(StoreKeys::levelStar(30)), c.stars) << c.kind << " " << c.target << " " << c.reached;
        EXPECT_TRUE(stepUntil([&] { return dialog("GameSuccessLayer") != nullptr; }, 200));
        // Clears the stored stars so that the next case cannot pass on the result of this one.
        StoredState::set(StoreKeys::levelStar(30), 0);
        Director::instance().reset();
    }
}

TEST_F(PlaySceneRulesTest, ATimedLevelWhoseGoalIsMetEarlyPlaysOnToTheTimeOutAndIsWon) {
    PlayScene* play = level(1000, 4, 0, -1);
    play->getPlayLayer()->setScore(1500);
    advanceSeconds(2.0f);
    // The score of 1500 already beats the target of 1000, yet the level has no result while the
    // clock runs.
    EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::None);
    EXPECT_FALSE(play->getBalls().empty());
    EXPECT_TRUE(play->view().shots.shootEnabled);
    advanceSeconds(3.1f);  // the fifth tick takes the clock below 0
    EXPECT_EQ(play->view().goals.levelResult, PlayScene::LevelResult::Win);
    // The clock has gone below 0 by now, but the time reported stops at 0.
    EXPECT_EQ(play->getTimes(), 0);
    EXPECT_TRUE(stepUntil([&] { return dialog("GameSuccessLayer") != nullptr; }, 300));
    EXPECT_EQ(findNode("FuhuoLayer"), nullptr);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(30)), 1500);
}

TEST_F(PlaySceneRulesTest, ATimeOutWithTheGoalMissedOffersTheReviveAndRevivingAdds30Seconds) {
    // The extra 500 is what must remain after paying, which shows that exactly the price was
    // taken.
    StoredState::set(StoreKeys::goldNum, Prices::kRevive + 500);
    PlayScene* play = level(1000, 3, 0, -1);
    play->getPlayLayer()->setScore(400);
    ASSERT_TRUE(stepUntil([&] { return findNode("FuhuoLayer") != nullptr; }, 60 * 6));
    // The marks tell the endings apart: 2 for a time-out, 1 for a board cleared short of the goal,
    // 0 for the fifth lost ball.
    EXPECT_EQ(play->view().goals.failMarks, 2);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_TRUE(frameIs(fuhuo("fh__Copy"), "fh_.png"));  // the time row is met
    EXPECT_FALSE(frameIs(fuhuo("fh_"), "fh_.png"));      // the goal row is not
    auto* revive = dynamic_cast<ui::Button*>(fuhuo("Button_8"));
    ASSERT_NE(revive, nullptr);
    // The time-out offer has its own button picture; the fifth-ball offer must show a different
    // one.
    EXPECT_EQ(revive->getNormalPicture().name(), "fh_7.png");

    click("Button_8");
    EXPECT_EQ(findNode("FuhuoLayer"), nullptr);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 500);  // the revive's price taken
    EXPECT_EQ(play->getTimes(), 30);
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_TRUE(play->view().shots.shootEnabled);
    advanceSeconds(3.0f);
    // Three seconds off the 30 that the revive gave.
    EXPECT_EQ(play->getTimes(), 27);  // the clock runs again
    EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::None);
}

TEST_F(PlaySceneRulesTest, AnUntimedLevelClearedShortOfItsGoalGoesStraightToTheFailDialog) {
    PlayScene* play = level(5000, 0, 0, -1);
    play->getPlayLayer()->setScore(4000);
    clearBoard(play);
    play->checkWin();
    EXPECT_EQ(play->view().goals.failMarks, 1);
    EXPECT_TRUE(stepUntil([&] { return dialog("GameFailLayer") != nullptr; }, 60 * 4));
    // A cleared board offers no revive, unlike a time-out or a fifth lost ball.
    EXPECT_EQ(findNode("FuhuoLayer"), nullptr);
    EXPECT_EQ(audio().count("effect", "sound/failed.mp3"), 1);
}

TEST_F(PlaySceneRulesTest, TheReviveButtonShowsWhatTheReviveCharges) {
    constexpr int kRich = 100000;
    // Plenty of gold, so the click buys the revive and the drop in gold gives the price really
    // charged.
    StoredState::set(StoreKeys::goldNum, kRich);
    PlayScene* play = level(5000, 0, 0, -1);
    dropFifthBall(play);
    advanceSeconds(1.1f);
    ASSERT_NE(fuhuo("Button_8"), nullptr);
    // Read before the click, because a paid revive removes the offer and its button with it.
    const std::string shownPrice = PriceLabel::shown(fuhuo("Button_8"));
    click("Button_8");
    EXPECT_EQ(shownPrice, std::to_string(kRich - StoredState::get(StoreKeys::goldNum)));
}

TEST_F(PlaySceneRulesTest, TheFifthBallOffersTheReviveAndAPaidReviveBacksTheChainUp) {
    // Exactly the price, the smallest amount that can pay, so the gold ends at 0.
    StoredState::set(StoreKeys::goldNum, Prices::kRevive);
    PlayScene* play = level(5000, 0, 0, -1);
    dropFifthBall(play);
    advanceSeconds(1.1f);
    ASSERT_NE(findNode("FuhuoLayer"), nullptr);
    EXPECT_EQ(play->view().goals.failMarks, 0);
    // Untimed: no time row, the goal row moved down by 40.
    EXPECT_FALSE(fuhuo("time")->isVisible());
    EXPECT_FALSE(fuhuo("BitmapFontLabel_2")->isVisible());
    auto* revive = dynamic_cast<ui::Button*>(fuhuo("Button_8"));
    EXPECT_NE(revive->getNormalPicture().name(), "fh_7.png");

    // Taken before the click so that the whole back-up can be measured from it.
    const int headBefore = play->getBalls().front()->getPos();
    click("Button_8");
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    stepFrames(60);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    EXPECT_EQ(play->view().chain.backUpFrames, 60);
    // The chain backs up 8 path points a frame, 480 over these 60 frames, and shooting stays off
    // meanwhile.
    EXPECT_EQ(play->getBalls().front()->getPos(), headBefore - 60 * 8);
    // The back-up lasts 361 frames, or less when the whole chain has backed off the path.
    EXPECT_TRUE(stepUntil([&] { return play->view().shots.shootEnabled; }, 361 - 60 + 1));
    EXPECT_TRUE(play->view().holds.playing);
    // The revive also starts the count of lost balls over.
    EXPECT_EQ(play->view().goals.ballsLost, 0);
}

TEST_F(PlaySceneRulesTest, NotEnoughGoldOpensTheShopAndKeepsTheOfferOpen) {
    // Too little gold for the revive, so the click must take nothing and leave the level paused
    // under both the shop and the offer.
    StoredState::set(StoreKeys::goldNum, 1499);
    PlayScene* play = level(5000, 0, 0, -1);
    dropFifthBall(play);
    advanceSeconds(1.1f);
    click("Button_8");
    EXPECT_NE(play->getChildByName("ShopLayer"), nullptr);
    EXPECT_NE(findNode("FuhuoLayer"), nullptr);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1499);
}

TEST_F(PlaySceneRulesTest, GivingUpRollsTheChainOutIntoTheFailDialog) {
    PlayScene* play = level(5000, 0, 0, -1);
    dropFifthBall(play);
    advanceSeconds(1.1f);
    // Button_7 turns the offer down, which closes it and schedules the roll-out.
    click("Button_7");
    EXPECT_EQ(findNode("FuhuoLayer"), nullptr);
    EXPECT_TRUE(play->isScheduled(PlayScene::kBallRollOut));
    EXPECT_TRUE(stepUntil([&] { return play->getBalls().empty(); }, 60));
    // An empty path alone does not bring up the dialog, so it is checked here before more frames
    // run.
    EXPECT_EQ(dialog("GameFailLayer"), nullptr);  // the panda comes first
    EXPECT_TRUE(stepUntil([&] { return dialog("GameFailLayer") != nullptr; }, 60 * 3));
}

TEST_F(PlaySceneRulesTest, TheClockTicksAt5And3And1Seconds) {
    PlayScene* play = level(1000, 7, 0, -1);
    std::vector<int> ticked;
    for (int second = 0; second < 7; ++second) {
        // Comparing the sound count before and after each second ties a tick to the time the clock
        // shows at that moment: 7 seconds read 6, 5, 4, 3, 2, 1, 0.
        const int before = audio().count("effect", "sound/time.mp3");
        advanceSeconds(1.0f);
        if (audio().count("effect", "sound/time.mp3") > before) ticked.push_back(play->getTimes());
    }
    EXPECT_EQ(ticked, (std::vector<int>{5, 3, 1}));
}

// The score is still 0 of 1000, so the first checkWin fails the level and the second must leave
// that result alone.
TEST_F(PlaySceneRulesTest, ALateClearAfterTheEndDoesNotJudgeTheLevelAgain) {
    PlayScene* play = level(1000, 0, 0, -1);
    clearBoard(play);
    play->checkWin();
    play->checkWin();  // a roll-back that ends after the level did
    EXPECT_EQ(play->view().goals.failMarks, 1);
}
