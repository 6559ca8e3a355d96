/*
 * Drives the shooter by touches and checks where shots go, when touches are refused, and what a
 * shot does on reaching the chain. A press turns the shooter and the release fires; a touch on a
 * base swaps the two loaded balls or moves the shooter instead. The tests start from a still,
 * hand-laid chain, so changes in it come from the shot alone. Touches are given in screen
 * coordinates while path points and shooter positions belong to the board, so on a scaled screen
 * they have to be converted first.
 */
#include <cmath>

#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneShootingTest : public play_test::PlayFixture {
protected:
    // Lays three balls at path positions 300, 186 and 72. Path points are 0.5 units apart, so a
    // step of 114 is 57 units between centres. The chain lies at the left end of the track, out of
    // the way of shots fired upwards or to the right.
    PlayScene* level() {
        PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 0, 50));
        setChain(play, {1, 2, 3}, touching(300, 3, 114));
        return play;
    }
};

TEST_F(PlaySceneShootingTest, ShotLeavesSUnitsAheadAndFlies20UnitsAFrame) {
    struct Case {
        Vec2 touch;
        float rotation;
        Vec2 placed;
        Vec2 perFrame;
    };
    // The rotation is 0 for straight up and 90 for right. The shot starts one ball spacing from
    // the shooter at (400, 700): 700 + 114 = 814 upwards, 400 + 114 = 514 to the right.
    const Case cases[] = {
        {{400, 1000}, 0.0f, {400, 814}, {0, 20}},
        {{700, 700}, 90.0f, {514, 700}, {20, 0}},
    };
    for (const Case& c : cases) {
        PlayScene* play = level();
        touchDown(c.touch);
        EXPECT_NEAR(play->getFlog()->getRotation(), c.rotation, 1e-3);
        touchUp(c.touch);
        ASSERT_EQ(play->getFlyingBalls().size(), 1u);
        Ball* shot = play->getFlyingBalls()[0].get();
        EXPECT_NEAR(shot->getPositionX(), c.placed.x, 1e-3);
        EXPECT_NEAR(shot->getPositionY(), c.placed.y, 1e-3);
        stepFrames(1);
        EXPECT_NEAR(shot->getPositionX(), c.placed.x + c.perFrame.x, 1e-3);
        EXPECT_NEAR(shot->getPositionY(), c.placed.y + c.perFrame.y, 1e-3);
        EXPECT_GE(audio().count("effect", "sound/shoot.mp3"), 1);
        Director::instance().reset();
    }
}

TEST_F(PlaySceneShootingTest, AMissOffScreenEmptiesTheMeter) {
    PlayScene* play = level();
    PlaySetUp(*play).setComboPercent(50);
    tap(Vec2(400, 1000));
    // From y = 814 at 20 units a frame the shot passes the top of a board 1280 high after about 24
    // frames, so 60 leaves ample room. The meter must be empty both in the play state and on the
    // display.
    ASSERT_TRUE(stepUntil([&] { return play->getFlyingBalls().empty(); }, 60));
    EXPECT_EQ(play->view().goals.comboPercent, 0.0f);
    EXPECT_EQ(play->getPlayLayer()->getPercentage(), 0.0f);
}

TEST_F(PlaySceneShootingTest, OwnBaseSwapsAndAnotherBaseMovesTheShooterIn028Seconds) {
    PlayScene* play = level();
    const int cur = play->getFlog()->getCurBallNode()->getBallColor();
    const int next = play->getFlog()->getNextBallNode()->getBallColor();
    tap(Vec2(400, 700));
    EXPECT_EQ(play->getFlog()->getCurBallNode()->getBallColor(), next);
    EXPECT_EQ(play->getFlog()->getNextBallNode()->getBallColor(), cur);
    EXPECT_TRUE(play->getFlyingBalls().empty());

    tap(Vec2(200, 700));
    EXPECT_TRUE(play->getFlyingBalls().empty());
    // The move is checked on the way and at its end: after 8 frames the shooter is midway between
    // x = 400 and 200 and enlarged to 1.2, and after 9 more it stands on the base at normal size.
    // At 60 frames a second, 0.28 s is 16.8 frames, so 17 are enough.
    stepFrames(8);
    EXPECT_NEAR(play->getFlog()->getPositionX(), 300, 1.0);
    EXPECT_FLOAT_EQ(play->getFlog()->getScale(), 1.2f);
    stepFrames(9);
    EXPECT_EQ(play->getFlog()->getPosition(), Vec2(200, 700));
    EXPECT_FLOAT_EQ(play->getFlog()->getScale(), 1.0f);
}

TEST_F(PlaySceneShootingTest, ATouchWhileTheNextBallMovesUpIsIgnored) {
    PlayScene* play = level();
    tap(Vec2(400, 1000));
    // No frame has passed since the first shot, so the next ball is still on its way up and this
    // tap must not fire.
    tap(Vec2(400, 1000));
    EXPECT_EQ(play->getFlyingBalls().size(), 1u);
    stepFrames(10);
    tap(Vec2(400, 1000));
    EXPECT_EQ(play->getFlyingBalls().size(), 2u);
}

TEST_F(PlaySceneShootingTest, TailBallsAreNeverHit) {
    PlayScene* play = level();
    setChain(play, {6, 2}, {300, 300 - 114});
    // This ball is not one of the flying balls; it serves only as a probe that is placed by hand
    // and passed to the collision check, which answers with an index into the chain or -1.
    Ball* shot = Ball::createBall(1);
    play->addChild(shot);
    // Right on the tail ball (and beyond the reach of the ball behind it): no hit.
    shot->setPosition(play->getPathPoints()[310]);
    EXPECT_EQ(play->cheackCollision(shot), -1);
    // Index 1 is the ball at position 186. An offset of 50 units hits and 58 misses, so the two
    // checks hold the reach between these values, around the 57 units at which balls touch.
    shot->setPosition(play->getPathPoints()[300 - 114] + Vec2(0, 50));
    EXPECT_EQ(play->cheackCollision(shot), 1);
    shot->setPosition(play->getPathPoints()[300 - 114] + Vec2(0, 58));
    EXPECT_EQ(play->cheackCollision(shot), -1);
}

TEST_F(PlaySceneShootingTest, AimFollowsTheFingerOnANarrowScreen) {
    setFrameSize(720, 1280);
    PlayScene* play = level();
    // Makes sure the board really is scaled; otherwise board and screen points could agree and the
    // test would prove nothing about the conversion.
    ASSERT_EQ(play->view().board.ballSpacing, 102);
    // The board point straight above the shooter, wherever the scaled board puts it on screen.
    const Vec2 above = play->convertToWorldSpace(Vec2(400, 1000));
    touchDown(above);
    EXPECT_NEAR(play->getFlog()->getRotation(), 0.0f, 1e-2);
    touchUp(above);
    // The own base, touched where it shows on screen, swaps instead of aiming.
    stepFrames(10);
    // Read only after the wait: the shot has moved the next ball up by then, and an earlier tap
    // would be ignored.
    const int next = play->getFlog()->getNextBallNode()->getBallColor();
    tap(play->convertToWorldSpace(Vec2(400, 700)));
    EXPECT_EQ(play->getFlog()->getCurBallNode()->getBallColor(), next);
}

TEST_F(PlaySceneShootingTest, AShotIntoTheChainSlidesInAndClearsARun) {
    PlayScene* play = level();
    setChain(play, {3, 1, 1, 2}, touching(700, 4, 114));
    play->getFlog()->getCurBallNode()->setBallColor(1);
    // Aim at the second red ball: it lies below the shooter to the right.
    const Vec2 target = play->getPathPoints()[700 - 2 * 114];
    tap(aimTowards(play, target));
    // The chain of 4 grows to 5 with the shot, and the run of three balls of colour 1 then goes,
    // which leaves 2. Waiting for the size alone works because the chain does not pass through 2
    // before the run is cleared.
    ASSERT_TRUE(stepUntil([&] { return play->getBalls().size() == 2; }, 120));
    EXPECT_EQ(colorsOf(play), (std::vector<int>{3, 2}));
    EXPECT_EQ(play->getScore(), 60);
    EXPECT_FLOAT_EQ(play->view().goals.comboPercent, 12.5f);
    EXPECT_FALSE(play->view().shots.inserting);
}
