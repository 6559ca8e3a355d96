// A paid revive after the fifth ball in the hole, on a path long enough that the chain's back-up
// never runs off its start: the full 361 frames of backing away, then play resumes. The level is
// entered through the map and its target dialog, and the chain runs into the hole by itself.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

constexpr int kLevelIndex = 30;  // untimed, no lesson, no rate prompt
constexpr int kBackUpFrames = 361;
constexpr int kBackUpStep = 8;  // path points a frame
constexpr int kRunIntoHoleCap = 6000;

class ReviveBackUpFlow : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
        calendarDoneToday();
        // Five legs of 780 and 300 units: about 5900 path points, twice what the back-up covers.
        writeMap(kLevelIndex, {{10, 200}, {790, 200}, {790, 500}, {10, 500}, {10, 800}, {790, 800}}, {{400, 1050}});
    }
};

TEST_F(ReviveBackUpFlow, APaidReviveBacksTheChainUpForTheFull361FramesThenPlayResumes) {
    StoredState::set(StoreKeys::goldNum, PlayScene::kRevivePrice);
    PlayScene* play = enterLevel(kLevelIndex);
    ASSERT_NE(play, nullptr);
    const int pathCount = static_cast<int>(play->getPathPoints().size());
    ASSERT_GT(pathCount, 2 * kBackUpFrames * kBackUpStep);

    ASSERT_TRUE(stepUntil([&] { return play->getChildByName("FuhuoLayer") != nullptr; }, kRunIntoHoleCap));
    EXPECT_EQ(play->view().goals.ballsLost, 5);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    EXPECT_EQ(play->view().goals.levelResult, PlayScene::LevelResult::Lose);
    const int ballsBefore = static_cast<int>(play->getBalls().size());
    const int toComeBefore = play->view().goals.totalLeft;
    const int headBefore = play->getBalls().front()->getPos();
    const int tailBefore = play->getBalls().back()->getPos();
    ASSERT_GT(tailBefore, 0);

    tapWidget(play->getChildByName("FuhuoLayer"), "Panel_1/Button_8");  // revive; its frame is the first step
    EXPECT_EQ(play->getChildByName("FuhuoLayer"), nullptr);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0);
    EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::None);

    int lastHead = play->getBalls().front()->getPos();
    for (int frame = 2; frame <= kBackUpFrames - 1; ++frame) {
        stepFrames(1);
        const int head = play->getBalls().front()->getPos();
        ASSERT_FALSE(play->view().shots.shootEnabled) << "frame " << frame << " of the back-up";
        ASSERT_FALSE(play->view().holds.playing) << "frame " << frame;
        ASSERT_LT(head, lastHead) << "the chain backs away every frame; frame " << frame;
        lastHead = head;
    }
    EXPECT_EQ(play->view().chain.backUpFrames, kBackUpFrames - 1);
    // The long chain's tail backs off the start of the path; those balls are still to come.
    ASSERT_FALSE(play->getBalls().empty()) << "the head never reached the start";
    EXPECT_EQ(play->view().goals.totalLeft - toComeBefore, ballsBefore - static_cast<int>(play->getBalls().size()));
    stepFrames(1);
    EXPECT_TRUE(play->view().shots.shootEnabled) << "play resumes after the 361st frame";
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_EQ(play->view().goals.ballsLost, 0);
    EXPECT_EQ(play->view().chain.backUpFrames, 0);
    EXPECT_FALSE(play->isScheduled(PlayScene::kUpdateBallBack));
    const int headAfter = play->getBalls().front()->getPos();
    // The head backs 8 points a frame; joining a group behind can shift it by less than a step.
    EXPECT_NEAR(headBefore - headAfter, kBackUpFrames * kBackUpStep, kBackUpStep);

    // The chain rolls forward again and the shooter takes touches.
    stepFrames(30);
    EXPECT_GT(play->getBalls().front()->getPos(), headAfter);
    const size_t flying = play->getFlyingBalls().size();
    const Vec2 at = screenOf(play, play->getFlog()->getPosition() + Vec2(0, -200));
    touchDown(at);
    touchUp(at);
    EXPECT_EQ(play->getFlyingBalls().size(), flying + 1);
}

}  // namespace
