/*
 * Drives a play scene on a straight path frame by frame and checks how its chain gains balls,
 * picks their colours, ends in a tail and backs up after a revive. A test starts a level, may
 * overwrite parts of its state through PlaySetUp or setChain, then steps frames and reads the
 * outcome from view() and getBalls(). State has to be set before the frames that use it, since
 * stepping a frame may already add or move a ball.
 */
#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneChainTest : public play_test::PlayFixture {};

TEST_F(PlaySceneChainTest, RollInSlowsWithEachNewBallThenTheStepIsBackTo22) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    // The step in force between consecutive new balls (balls counted after each frame).
    std::vector<int> stepsBetween;
    // The level opens with one ball in the chain, so the ten roll-in balls bring it to 11.
    size_t count = play->getBalls().size();
    for (int frame = 0; frame < 400 && play->view().goals.rollinLeft > 0; ++frame) {
        // Read before the frame is stepped, because the frame that adds a ball can also change the
        // push step.
        const int before = play->view().chain.pushStep;
        stepFrames(1);
        if (play->getBalls().size() != count) {
            stepsBetween.push_back(before);
            count = play->getBalls().size();
        }
    }
    // One entry per roll-in ball: the first two arrive at step 22, then each arrives at 2 less,
    // down to 6 for the tenth.
    const std::vector<int> expected = {22, 22, 20, 18, 16, 14, 12, 10, 8, 6};
    EXPECT_EQ(stepsBetween, expected);
    EXPECT_EQ(play->getBalls().size(), 11u);
    // The loop stops when no roll-in ball is left; the hand-over to the normal push needs this one
    // further frame.
    stepFrames(1);
    EXPECT_EQ(play->view().chain.pushStep, 22);
    EXPECT_FALSE(play->isScheduled(PlayScene::kBallRollIn));
    EXPECT_TRUE(play->isScheduled(PlayScene::kUpdateBall));
}

TEST_F(PlaySceneChainTest, NoRollInBallsEndsTheRollInAtOnce) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 5));
    stepFrames(1);
    EXPECT_FALSE(play->isScheduled(PlayScene::kBallRollIn));
    EXPECT_EQ(play->getBalls().size(), 1u);
    stepFrames(1);
    EXPECT_EQ(play->getBalls()[0]->getPos(), 3);
}

TEST_F(PlaySceneChainTest, NormalPushAddsABallEvery38FramesAndThenTheTail) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 3));
    stepFrames(1);  // roll-in ends
    std::vector<int> spawnFrames;
    size_t count = play->getBalls().size();
    for (int frame = 1; frame <= 200; ++frame) {
        stepFrames(1);
        if (play->getBalls().size() != count) {
            spawnFrames.push_back(frame);
            count = play->getBalls().size();
        }
    }
    // 200 frames have room for five balls at 38 frames each (114 points of spacing at 3 points a
    // frame), so exactly three shows that nothing follows the tail. The tail counts in the total
    // of 3. The assert also guards the indexes below.
    ASSERT_EQ(spawnFrames.size(), 3u);
    EXPECT_EQ(spawnFrames[1] - spawnFrames[0], 38);
    EXPECT_EQ(spawnFrames[2] - spawnFrames[1], 38);
    EXPECT_TRUE(play->getBalls().back()->isTail());
    EXPECT_EQ(play->view().goals.totalLeft, 0);
}

TEST_F(PlaySceneChainTest, TotalOfOneMakesTheFirstAddedBallTheTail) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 1));
    ASSERT_TRUE(stepUntil([&] { return play->getBalls().size() == 2; }, 100));
    EXPECT_TRUE(play->getBalls().back()->isTail());
}

TEST_F(PlaySceneChainTest, ProgressCountsSpawnsOnlyOnUntimedLevels) {
    struct Case {
        int time;
        bool progress;
    };
    for (const Case& c : {Case{0, true}, Case{90, false}}) {
        PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, c.time, 0, -1, 0, 4, 4));
        stepFrames(30);
        EXPECT_EQ(play->view().chain.spawnedCount > 0, c.progress) << c.time;
        if (c.progress) {
            // The 8 is the 4 roll-in balls plus the total of 4, so 2 spawned balls would read 25
            // percent.
            EXPECT_FLOAT_EQ(play->getPlayLayer()->getProgress(), play->view().chain.spawnedCount / 8.0f * 100.0f);
        }
        Director::instance().reset();
    }
}

TEST_F(PlaySceneChainTest, CheckTailRemovesAHeadTailAndASecondTailInARow) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 5));
    // Front ball first, with 6 as the tail colour. The leading 6 goes, the pair of 6s shrinks to
    // one, and a single tail between other balls stays.
    setChain(play, {6, 1, 6, 6, 2}, {900, 700, 600, 500, 300});
    play->checkTail();
    EXPECT_EQ(colorsOf(play), (std::vector<int>{1, 6, 2}));
}

TEST_F(PlaySceneChainTest, SequenceColoursAndTheirShortfall) {
    // Level index 5 reads colourSequence; entries past the filled part take the shooter's rule.
    PlayScene* play = startStraightLevel(5, levelInfo(6, 1000, 0, 0, -1, 0, 3, 90));
    std::vector<int> sequence(PlayScene::kColourSlots, 0);  // 0: unfilled
    std::fill(sequence.begin(), sequence.begin() + 4, 4);
    PlaySetUp(*play).setColourSequence(sequence);
    for (int c : {1, 2, 3, 5}) play->getFlog()->colorClear(c);
    play->getFlog()->colorSetExist(2);
    play->getFlog()->colorClear(4);
    // Only colour 2 can come from the shooter now, colour 4 only from the sequence.
    ASSERT_TRUE(stepUntil([&] { return play->getBalls().size() == 4; }, 200));
    // balls[0] is the bunch's first ball (the shooter's rule); entries 1..3 follow it.
    for (size_t i = 1; i < play->getBalls().size(); ++i) EXPECT_EQ(play->getBalls()[i]->getBallColor(), 4);
    // The entry index is 3 + 90 less the balls still to come after the new one, so the first
    // roll-in ball read 93 - 92 = 1. Lowering the total to 30 jumps far past the four filled
    // entries.
    PlaySetUp(*play).setBallsToCome(play->view().goals.rollinLeft,
                                    30);  // next entry read: 3 + 90 - 29 = 64, an unfilled slot
    ASSERT_TRUE(stepUntil([&] { return play->getBalls().size() == 5; }, 200));
    EXPECT_EQ(play->getBalls().back()->getBallColor(), 2);
}

TEST_F(PlaySceneChainTest, BackUpAfterReviveRunsSixSecondsOrEndsAtOnceOnAnEmptyChain) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 5));
    setChain(play, {1, 2}, {1400, 1400 - 114});
    // Five lost balls and a disabled shooter are set so that their restoring at the end of the
    // back-up can be seen.
    PlaySetUp(*play).setBallsLost(5);
    PlaySetUp(*play).setShootEnabled(false);
    play->schedule([play](float dt) { play->updateBallBack(dt); }, PlayScene::kUpdateBallBack);
    stepFrames(10);
    // Ten frames at 8 points each, backwards.
    EXPECT_EQ(play->getBalls()[0]->getPos(), 1400 - 80);
    EXPECT_FALSE(play->view().shots.shootEnabled);

    // With no ball left to move, the next call ends the back-up, and that same frame must restore
    // play and schedule the normal push.
    PlaySetUp(*play).clearChain();
    stepFrames(1);
    EXPECT_FALSE(play->isScheduled(PlayScene::kUpdateBallBack));
    EXPECT_TRUE(play->view().shots.shootEnabled);
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_EQ(play->view().goals.ballsLost, 0);
    EXPECT_TRUE(play->isScheduled(PlayScene::kUpdateBall));
}
