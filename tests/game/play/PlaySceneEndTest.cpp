// Every level comes to an end: a board emptied by the hole (with or without a stray tail ball), a
// paid revive on an empty board, and a bunch due while play is held.
#include "PlayTestSupport.h"
#include "state/Prices.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneEndTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        loadPlaySheets();
    }
    Node* fuhuo(const char* name) { return findNode(std::string("FuhuoLayer/Panel_1/") + name); }
    void click(const char* name) {
        Node* button = fuhuo(name);
        ASSERT_NE(button, nullptr) << name;
        const Size size = button->getContentSize();
        tap(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    // The last balls of the level at the hole with nothing left to come; `lostBefore` already in.
    void lastBallsAtTheHole(PlayScene* play, const std::vector<int>& colors, int lostBefore) {
        const int end = static_cast<int>(play->getPathPoints().size());
        setChain(play, colors, touching(end - 7, static_cast<int>(colors.size()), play->view().board.ballSpacing));
        PlaySetUp(*play).setNothingMoreToCome();
        PlaySetUp(*play).setBallsLost(lostBefore);
    }
    // Drops the head into the hole until the chain is empty (a stray tail ball goes with it).
    void dropAll(PlayScene* play) {
        const int end = static_cast<int>(play->getPathPoints().size());
        for (int guard = 0; guard < 10 && !play->getBalls().empty(); ++guard)
            play->pushBallFrom(0, end - 1 - play->getBalls().front()->getPos());
        ASSERT_TRUE(play->getBalls().empty());
    }
};

// The board emptied through the hole with fewer than five lost: the end test runs and gives the
// result the goal calls for, on score and jewel levels, untimed and timed.
TEST_F(PlaySceneEndTest, ABoardEmptiedByTheHoleEndsTheLevel) {
    struct Case {
        const char* what;
        int time;
        int kind;  // -1 score level, else the jewel kind
        bool goalMet;
        std::vector<int> lastBalls;
        const char* result;
    };
    const Case cases[] = {
        {"untimed score level, goal met", 0, -1, true, {1, 2}, "win"},
        {"untimed score level, goal missed", 0, -1, false, {1, 2}, "lose"},
        {"untimed score level, a stray tail ball behind", 0, -1, true, {3, Ball::kTailColor}, "win"},
        {"untimed jewel level, goal met", 0, 3, true, {1, 2}, "win"},
        {"untimed jewel level, goal missed", 0, 3, false, {4, Ball::kTailColor}, "lose"},
        {"timed level, goal met", 90, -1, true, {1, 2}, "win"},
        {"timed level, goal missed", 90, -1, false, {1, 2}, "lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        PlayScene* play = startStraightLevel(30, levelInfo(31, 500, c.time, 2, c.kind, 0, 4, 30));
        ASSERT_NE(play, nullptr);
        if (c.goalMet) {
            play->getPlayLayer()->setScore(600);
            play->getPlayLayer()->setJewel(2);
        }
        lastBallsAtTheHole(play, c.lastBalls, 1);
        dropAll(play);
        EXPECT_LT(play->view().goals.ballsLost, 5);
        ASSERT_TRUE(stepUntil([play] { return play->view().goals.levelResult != PlayScene::LevelResult::None; }, 5))
            << "nothing decided the level";
        EXPECT_STREQ(PlayScene::resultName(play->view().goals.levelResult), c.result);
        EXPECT_FALSE(play->view().holds.playing);
        if (!c.goalMet) {
            // The board ran empty with the goal missed: no revive, straight to the fail dialog.
            EXPECT_EQ(play->view().goals.failMarks, 1);
            EXPECT_TRUE(stepUntil([&] { return findNode("GameFailLayer") != nullptr; }, 60 * 4));
            EXPECT_EQ(findNode("FuhuoLayer"), nullptr);
        } else {
            EXPECT_TRUE(stepUntil([&] { return findNode("GameSuccessLayer") != nullptr; }, 60 * 4));
        }
    }
}

// The fifth ball drops as the last one on the board: after a paid revive the back-up has nothing
// to back up, and play resumes on an empty board; the same end test decides the level.
TEST_F(PlaySceneEndTest, APaidReviveOnAnEmptyBoardEndsTheLevel) {
    struct Case {
        const char* what;
        bool goalMet;
        const char* result;
        const char* dialog;
    };
    const Case cases[] = {
        {"goal met", true, "win", "GameSuccessLayer"},
        {"goal missed", false, "lose", "GameFailLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        StoredState::set(StoreKeys::goldNum, Prices::kRevive);
        PlayScene* play = startStraightLevel(30, levelInfo(31, 500, 0, 0, -1, 0, 4, 30));
        ASSERT_NE(play, nullptr);
        if (c.goalMet) play->getPlayLayer()->setScore(600);
        lastBallsAtTheHole(play, {2}, 4);
        dropAll(play);
        ASSERT_EQ(play->view().goals.ballsLost, 5);
        advanceSeconds(1.1f);
        ASSERT_NE(findNode("FuhuoLayer"), nullptr);
        click("Button_8");
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0);
        ASSERT_TRUE(stepUntil([play] { return play->view().goals.levelResult != PlayScene::LevelResult::None; }, 10))
            << "play resumed on an empty board";
        EXPECT_STREQ(PlayScene::resultName(play->view().goals.levelResult), c.result);
        EXPECT_TRUE(stepUntil([&] { return findNode(c.dialog) != nullptr; }, 60 * 4));
        EXPECT_EQ(findNode("FuhuoLayer"), nullptr) << "no second offer";
    }
}

// The next bunch falls due while play is held (the end test after the last clear, or the tail
// passing half the path): it is not lost, and it starts when play runs again.
TEST_F(PlaySceneEndTest, ABunchDueWhilePlayIsHeldStartsWhenPlayResumes) {
    struct Case {
        const char* what;
        bool byTheTail;  // false: the end test on an empty board starts it
        bool heldByPowerUp;
    };
    const Case cases[] = {
        {"empty board under the pause", false, false},
        {"empty board under a power-up", false, true},
        {"the tail past half under the pause", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        PlayScene* play = startStraightLevel(30, levelInfo(31, 5000, 0, 0, -1, 2, 4, 30));
        ASSERT_NE(play, nullptr);
        const int half = static_cast<int>(play->getPathPoints().size()) / 2;
        if (c.byTheTail)
            setChain(play, {1, 2, Ball::kTailColor}, touching(half + 300, 3, play->view().board.ballSpacing));
        else
            setChain(play, {}, {});
        PlaySetUp(*play).setBallsToCome(0, 0);
        if (c.heldByPowerUp)
            play->effect(1);  // the colour change holds play until its end step
        else
            play->showPauseLayer();
        ASSERT_FALSE(play->view().holds.playing);

        if (c.byTheTail) {
            // Two pushes under the hold (a landing shot's, say): one bunch is due, not two.
            play->pushBallFrom(2, 0);
            play->pushBallFrom(2, 0);
            EXPECT_EQ(play->view().goals.bunchesLeft, 1);
        } else {
            play->checkWin();
            EXPECT_EQ(play->view().goals.bunchesLeft, 1);
            EXPECT_TRUE(play->getBalls().empty()) << "nothing starts under the hold";
        }
        const size_t before = play->getBalls().size();
        stepFrames(10);
        EXPECT_EQ(play->getBalls().size(), before);

        if (c.heldByPowerUp) {
            ASSERT_TRUE(stepUntil([play] { return play->view().holds.playing; }, 60)) << "its end step";
        } else {
            Node* pause = findNode("GamePauseLayer");
            ASSERT_NE(pause, nullptr);
            play->setIsPause(true);  // what the dialog's resume does
            pause->removeFromParent();
        }
        EXPECT_TRUE(play->view().holds.playing);
        EXPECT_GE(play->getBalls().size(), before + 1) << "the bunch's first ball";
        EXPECT_TRUE(play->isScheduled(PlayScene::kBallRollIn));
        stepFrames(60);
        EXPECT_GT(play->getBalls().size(), before + 2) << "the bunch rolls in";
        EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::None);
    }
}
