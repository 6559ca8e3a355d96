#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneAttractTest : public play_test::PlayFixture {
protected:
    PlayScene* level(int bunches = 0) { return startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, bunches, 0, 50)); }
};

TEST_F(PlaySceneAttractTest, TheHoleTakesTheHeadAndTheFifthBallEndsPlay) {
    PlayScene* play = level();
    const int end = static_cast<int>(play->getPathPoints().size());
    setChain(play, {1, 2, 3}, touching(end - 7, 3, 114));
    PlaySetUp(*play).setBallsLost(3);
    play->pushBallFrom(2, 3);
    EXPECT_EQ(play->view().goals.ballsLost, 4);
    EXPECT_EQ(colorsOf(play), (std::vector<int>{2, 3}));
    EXPECT_TRUE(play->view().holds.playing);

    // No drop while a shot ball slides in.
    PlaySetUp(*play).setInserting(true);
    play->pushBallFrom(1, 200);
    EXPECT_EQ(play->view().goals.ballsLost, 4);
    PlaySetUp(*play).setInserting(false);
    play->pushBallFrom(1, 0);
    EXPECT_EQ(play->view().goals.ballsLost, 5);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::None);
    stepFrames(60);
    EXPECT_EQ(play->view().goals.levelResult, PlayScene::LevelResult::Lose);
}

TEST_F(PlaySceneAttractTest, SmogComesAtThreeQuartersAndGoesBelow) {
    PlayScene* play = level();
    const int mark = static_cast<int>(play->getPathPoints().size()) * 3 / 4;
    setChain(play, {1}, {mark - 1});
    play->pushBallFrom(0, 1);
    EXPECT_TRUE(play->view().chain.smogShown);
    EXPECT_NE(play->getChildByTag(PlayScene::kSmogTag), nullptr);
    EXPECT_EQ(audio().currentMusic(), "sound/smogmusic.mp3");
    play->pushBallFrom(0, -1);
    EXPECT_FALSE(play->view().chain.smogShown);
    EXPECT_EQ(audio().currentMusic(), play->view().board.musicFile);
    stepFrames(61);
    EXPECT_EQ(play->getChildByTag(PlayScene::kSmogTag), nullptr);
}

TEST_F(PlaySceneAttractTest, TheNextBunchStartsWhenTheTailPassesHalfAndTheBunchesJoin) {
    PlayScene* play = level(1);
    const int half = static_cast<int>(play->getPathPoints().size()) / 2;
    setChain(play, {1, 6}, {half + 113, half - 1});
    PlaySetUp(*play).setBallsToCome(play->view().goals.rollinLeft, 0);
    play->pushBallFrom(1, 1);
    EXPECT_EQ(play->view().goals.bunchesLeft, 0);
    EXPECT_EQ(play->getBalls().size(), 3u);
    EXPECT_EQ(play->getBalls().back()->getPos(), 0);
    EXPECT_EQ(play->view().goals.totalLeft, 50);
    // The new bunch catches up with the old tail ball, which bursts: one part.
    play->getBalls().back()->setPos(half - 109);
    play->pushBallFrom(2, 20);
    EXPECT_EQ(colorsOf(play).size(), 2u);
    EXPECT_FALSE(play->getBalls()[1]->isTail());
}

TEST_F(PlaySceneAttractTest, InsertionThatStartsARollBackClearsTheInsertingFlag) {
    PlayScene* play = level();
    setChain(play, {1, 2, 3}, {1200, 700, 586});
    Ball* shot = Ball::createBall(1);
    play->addChild(shot);
    shot->setPosition(play->getPathPoints()[700] + Vec2(20, 0));
    play->insertBall(shot, 1, "next");
    EXPECT_TRUE(play->view().shots.inserting);
    stepFrames(7);
    EXPECT_EQ(colorsOf(play), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_FALSE(play->view().shots.inserting);
    ASSERT_EQ(play->getAttractedBalls().size(), 1u);
    EXPECT_EQ(play->getAttractedBalls()[0].get(), play->getBalls()[0].get());
    // A join across a gap is not a combo: the count went down before the roll-back.
    EXPECT_EQ(play->view().goals.comboCount, -1);
}

TEST_F(PlaySceneAttractTest, InsertionOnThePreviousSideMakesRoomAhead) {
    PlayScene* play = level();
    setChain(play, {1, 2, 3}, touching(800, 3, 114));
    Ball* shot = Ball::createBall(4);
    play->addChild(shot);
    shot->setPosition(play->getPathPoints()[686] + Vec2(0, 40));
    play->insertBall(shot, 1, "previous");
    stepFrames(10);
    EXPECT_EQ(colorsOf(play), (std::vector<int>{1, 2, 4, 3}));
    for (size_t i = 0; i + 1 < play->getBalls().size(); ++i)
        EXPECT_GE(play->getBalls()[i]->getPos() - play->getBalls()[i + 1]->getPos(), 114 - 1) << i;
    EXPECT_EQ(play->getBalls()[2]->getPos(), 686);
}

TEST_F(PlaySceneAttractTest, PowerUpGapsBeyondTenAllCloseWithTheirOwnCounters) {
    setFrameSize(400, 1280);  // board scale 0.5: spacing 57, so thirteen parts fit the path
    PlayScene* play = level();
    const int S = play->view().board.ballSpacing;
    ASSERT_EQ(S, 57);
    // Thirteen red balls, each 20 points beyond touching the next: twelve gaps.
    std::vector<int> colors(13, 1), positions;
    for (int i = 0; i < 13; ++i) positions.push_back(1500 - i * (S + 20));
    setChain(play, colors, positions);
    play->checkAllAtrack();
    EXPECT_EQ(play->getAttractedBalls2().size(), 12u);
    EXPECT_EQ(play->view().chain.attractSteps2.size(), 12u);
    ASSERT_TRUE(stepUntil([&] { return play->getAttractedBalls2().empty(); }, 600));
    EXPECT_EQ(play->getBalls().size(), 13u);  // no run is checked after a power-up
    for (size_t i = 0; i + 1 < play->getBalls().size(); ++i)
        EXPECT_EQ(play->getBalls()[i]->getPos() - play->getBalls()[i + 1]->getPos(), S) << i;
    EXPECT_FALSE(play->isScheduled(PlayScene::kAttract2));
}

TEST_F(PlaySceneAttractTest, ABallPushedOffThePathStartComesAgain) {
    PlayScene* play = level();
    setChain(play, {1, 2}, {120, 6});
    const int left = play->view().goals.totalLeft;
    play->pushBallFrom2(0, -8);
    EXPECT_EQ(play->getBalls().size(), 1u);
    EXPECT_EQ(play->view().goals.totalLeft, left + 1);
    EXPECT_FLOAT_EQ(play->view().goals.totalBalls, 51.0f);
}

// Room-making can push the part ahead a few points too far while the shot slides in (seen on
// level 58: three red balls 102 and 104 points apart at a spacing of 102, never bursting).
TEST_F(PlaySceneAttractTest, ASliverLeftByMakingRoomIsClosedSoTheRunBursts) {
    const int S = level()->view().board.ballSpacing;
    struct Case {
        int overshoot;  // points beyond touching that the part ahead was left at
        bool bursts;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.overshoot);
        Director::instance().reset();
        PlayScene* play = level();
        setChain(play, {1, 1, 2}, {1000 + 2 * S + c.overshoot, 1000 + S + c.overshoot, 600});
        Ball* shot = Ball::createBall(1);
        play->addChild(shot);
        shot->setPos(1000);
        shot->setIndex(2);
        PlaySetUp(*play).addInsertingBall(shot);
        play->motionFinished(shot);
        // Wider than S + 3 is a gap: the roll-back pulls the part ahead onto the new ball.
        EXPECT_EQ(play->getAttractedBalls().size(), c.bursts ? 0u : 1u);
        stepFrames(3);
        if (c.bursts) {
            EXPECT_EQ(colorsOf(play), (std::vector<int>{2}));
        }
    }
}
