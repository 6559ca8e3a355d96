// What holds play: the pause dialog, a power-up until its end step, the revive offer from the
// fifth ball; no one of them turns play on while another still holds it, and a shot sliding
// into the chain waits with the chain.
#include "PlayTestSupport.h"
#include "dialogs/GamePauseLayer.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneHoldTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        loadPlaySheets();
    }
    PlayScene* level() { return startStraightLevel(30, levelInfo(31, 5000, 0, 0, -1, 0, 4, 30)); }
    // A chain of `count` balls in pairs of colours (nothing bursts) pushed by its tail ball,
    // moving as after a bunch has rolled in.
    void rollingChain(PlayScene* play, int count, int head) {
        std::vector<int> colors;
        for (int i = 0; i < count; ++i) colors.push_back(i / 2 % 5 + 1);
        colors.push_back(Ball::kTailColor);
        setChain(play, colors, touching(head, count + 1, play->view().board.ballSpacing));
        PlaySetUp(*play).setBallsToCome(0, 0);
        play->schedule([play](float dt) { play->updateBall(dt); }, PlayScene::kUpdateBall);
    }
    using Snapshot = std::vector<std::pair<const Ball*, int>>;
    static Snapshot positions(const PlayScene* play) {
        Snapshot out;
        for (const auto& b : play->getBalls()) out.emplace_back(b.get(), b->getPos());
        return out;
    }
    // Whether a ball that is in the chain in both snapshots has changed its place (a power-up
    // may burn balls meanwhile; that is not a move).
    static bool moved(const Snapshot& before, const PlayScene* play) {
        for (const auto& [ball, pos] : before) {
            const int at = play->indexOfBall(ball);
            if (at >= 0 && play->getBalls()[at]->getPos() != pos) return true;
        }
        return false;
    }
    GamePauseLayer* pauseDialog() { return dynamic_cast<GamePauseLayer*>(findNode("GamePauseLayer")); }
    void pressPause() {
        Node* button = findNode("pauseButton");
        ASSERT_NE(button, nullptr);
        const Size size = button->getContentSize();
        tap(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        stepFrames(1);
    }
    void resume() {
        GamePauseLayer* pause = pauseDialog();
        ASSERT_NE(pause, nullptr);
        pause->resume();
    }
};

// A power-up pressed, then the pause: neither the power-up's end step nor the resume gives play
// back while the other still holds it.
TEST_F(PlaySceneHoldTest, APowerUpAndThePauseEachHoldPlayUntilBothAreDone) {
    struct Case {
        const char* what;
        int kind;
        bool resumeBeforeEndStep;
    };
    const Case cases[] = {
        {"colour change, its end step under the pause", 1, false},
        {"lightning, its end step under the pause", 2, false},
        {"fireball, its end step under the pause", 3, false},
        {"colour change, resumed before its end step", 1, true},
        {"lightning, resumed before its end step", 2, true},
        {"fireball, resumed before its end step", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        PlayScene* play = level();
        ASSERT_NE(play, nullptr);
        rollingChain(play, 40, 2400);
        stepFrames(2);
        play->effect(c.kind);
        pressPause();
        ASSERT_NE(pauseDialog(), nullptr);
        stepFrames(2);
        Snapshot held = positions(play);
        if (c.resumeBeforeEndStep) {
            resume();
            EXPECT_FALSE(play->view().holds.playing) << "the power-up still holds the chain";
            stepFrames(10);
            EXPECT_FALSE(moved(held, play)) << "no ball moves until the end step";
            ASSERT_TRUE(stepUntil([play] { return play->view().holds.playing; }, 2 * 60))
                << "the end step gives play back";
        } else {
            stepFrames(2 * 60);  // past every end step
            EXPECT_FALSE(play->view().holds.playing) << "the pause dialog still holds play";
            EXPECT_TRUE(play->view().shots.shootEnabled) << "the end step ran";
            EXPECT_FALSE(moved(held, play)) << "the chain stands under the pause dialog";
            resume();
            EXPECT_TRUE(play->view().holds.playing);
        }
        held = positions(play);
        stepFrames(5);
        EXPECT_TRUE(moved(held, play)) << "the chain rolls again";
    }
}

// From the fifth ball in the hole the pause button and the back key are refused until the revive
// offer is answered: the chain cannot roll on under the offer, and after Give up the fail
// dialog comes with no more balls lost.
TEST_F(PlaySceneHoldTest, NoPauseFromTheFifthBallUntilTheOfferIsAnswered) {
    PlayScene* play = level();
    ASSERT_NE(play, nullptr);
    const int end = static_cast<int>(play->getPathPoints().size());
    rollingChain(play, 10, end - 7);
    PlaySetUp(*play).setBallsLost(4);
    ASSERT_TRUE(stepUntil([play] { return play->view().goals.ballsLost == 5; }, 5));
    const Snapshot held = positions(play);
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressPause();
        backKey();
        // Were a dialog to open, resume it as a player would.
        if (pauseDialog()) resume();
        stepFrames(10);
    }
    EXPECT_EQ(pauseDialog(), nullptr);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_EQ(play->view().goals.ballsLost, 5);
    EXPECT_FALSE(moved(held, play));
    ASSERT_TRUE(stepUntil([&] { return findNode("FuhuoLayer/Panel_1/Button_7") != nullptr; }, 60));
    pressPause();
    EXPECT_EQ(pauseDialog(), nullptr) << "nor while the offer is up";

    Node* giveUp = findNode("FuhuoLayer/Panel_1/Button_7");
    const Size size = giveUp->getContentSize();
    tap(giveUp->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    pressPause();
    EXPECT_EQ(pauseDialog(), nullptr) << "nor once the level is lost";
    EXPECT_TRUE(stepUntil([&] { return findNode("GameFailLayer") != nullptr; }, 60 * 5));
    EXPECT_EQ(play->view().goals.ballsLost, 5);
}

// A shot whose slide is under way when play is held waits with the chain: it does not land on
// top of the ball it displaces, and nothing is shoved forward under the pause.
TEST_F(PlaySceneHoldTest, AShotSlidingWhenPlayIsHeldWaitsAndLandsTouching) {
    struct Case {
        const char* what;
        const char* side;
        bool byPowerUp;
    };
    const Case cases[] = {
        {"the pause, previous side", "previous", false},
        {"the pause, next side", "next", false},
        {"a power-up, previous side", "previous", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        PlayScene* play = level();
        ASSERT_NE(play, nullptr);
        const int S = play->view().board.ballSpacing;
        setChain(play, {1, 2, 3, 4, 5, 1, 2, 3}, touching(1000, 8, S));
        Ball* shot = Ball::createBall(4);
        play->addChild(shot);
        shot->setPosition(play->getPathPoints()[1000 - 3 * S] + Vec2(0, 40));
        play->insertBall(shot, 3, c.side);
        stepFrames(1);
        if (c.byPowerUp)
            play->effect(1);
        else
            pressPause();
        ASSERT_FALSE(play->view().holds.playing);
        const Snapshot held = positions(play);
        stepFrames(30);
        EXPECT_FALSE(moved(held, play)) << "nothing moves under the hold";
        EXPECT_EQ(play->indexOfBall(shot), -1) << "the shot has not landed";
        if (c.byPowerUp)
            ASSERT_TRUE(stepUntil([play] { return play->view().holds.playing; }, 2 * 60));
        else
            resume();
        ASSERT_TRUE(stepUntil([&] { return play->indexOfBall(shot) >= 0; }, 10));
        const int at = play->indexOfBall(shot);
        EXPECT_EQ(at, std::string(c.side) == "next" ? 3 : 4);
        for (size_t i = 0; i + 1 < play->getBalls().size(); ++i)
            EXPECT_GE(play->getBalls()[i]->getPos() - play->getBalls()[i + 1]->getPos(), S)
                << "balls " << i << ", " << i + 1;
        EXPECT_LE(play->getBalls().front()->getPos(), 1000 + S + 8) << "the front is not shoved on";
    }
}
