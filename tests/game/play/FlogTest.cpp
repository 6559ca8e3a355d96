/*
 * Checks the shooter's two loaded balls, from the choice of their colours to the shot. Flog keeps
 * a mark for each of the colours 1 to 5: colorClear takes it away, getBall draws only among marked
 * colours, and a draw with none left marks them all again. getCurBall hands out the loaded colour,
 * moves the next one up and blocks shooting until that move is over.
 */
#include <gtest/gtest.h>

#include "play/Flog.h"
#include "support/GameFixture.h"

class FlogTest : public testing_support::GameFixture {};

TEST_F(FlogTest, GetBallDrawsOnlyPresentColours) {
    Flog* flog = Flog::create();
    // Leaves colour 3 as the only one marked. Fifty draws make it very unlikely that an ignored
    // mark would pass by luck.
    for (int c : {1, 2, 4, 5}) flog->colorClear(c);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(flog->getBall()->getBallColor(), 3);
}

TEST_F(FlogTest, GetBallWithNoColourPresentMarksAllAgainAndDraws) {
    Flog* flog = Flog::create();
    for (int c = 1; c <= 5; ++c) flog->colorClear(c);
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(flog->isColorExist(c));
    Ball* ball = flog->getBall();  // would never return if it kept drawing absent colours
    ASSERT_NE(ball, nullptr);
    EXPECT_GE(ball->getBallColor(), 1);
    EXPECT_LE(ball->getBallColor(), 5);
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(flog->isColorExist(c));
}

TEST_F(FlogTest, ColorClearReplacesBothLoadedBallsOfThatColour) {
    Flog* flog = Flog::create();
    flog->getCurBallNode()->setBallColor(2);
    flog->getNextBallNode()->setBallColor(2);
    // Shooting is blocked first, so that the true at the end can only come from colorClear.
    flog->setCanShoot(false);
    flog->colorClear(2);
    EXPECT_NE(flog->getCurBallNode()->getBallColor(), 2);
    EXPECT_NE(flog->getNextBallNode()->getBallColor(), 2);
    // The replacement in the waiting place has to be as small as the ball it replaces.
    EXPECT_FLOAT_EQ(flog->getNextBallNode()->getScale(), 0.35f);
    EXPECT_TRUE(flog->getCanShoot());
}

TEST_F(FlogTest, ExchangeSwapsTheColours) {
    Flog* flog = Flog::create();
    flog->getCurBallNode()->setBallColor(1);
    flog->getNextBallNode()->setBallColor(4);
    flog->exchangeBall();
    EXPECT_EQ(flog->getCurBallNode()->getBallColor(), 4);
    EXPECT_EQ(flog->getNextBallNode()->getBallColor(), 1);
}

TEST_F(FlogTest, ShotTakesTheLoadedColourAndTheNextMovesUpIn015Seconds) {
    engine::RefPtr<Flog> flog = Flog::create();
    // The shooter is in no scene here, so the test enters it by hand to let its actions run and
    // leaves it again at the end.
    flog->onEnter();
    // Both colours are read before the shot, because getCurBall changes the loaded one.
    const int loaded = flog->getCurBallNode()->getBallColor();
    const int next = flog->getNextBallNode()->getBallColor();
    engine::RefPtr<Ball> shot = flog->getCurBall();
    EXPECT_EQ(shot->getBallColor(), loaded);
    EXPECT_EQ(flog->getCurBallNode()->getBallColor(), next);
    EXPECT_FALSE(flog->getCanShoot());
    // Eight frames are 0.133 s and ten are 0.167 s, on either side of the 0.15 s move.
    stepFrames(8);
    EXPECT_FALSE(flog->getCanShoot());
    stepFrames(2);
    EXPECT_TRUE(flog->getCanShoot());
    EXPECT_EQ(flog->getCurBallNode()->getPosition(), Flog::curBallPlace());
    flog->onExit();
}

TEST_F(FlogTest, ShooterFigureIsTheArmatureIdleUntilAiming) {
    Flog* flog = Flog::create();
    engine::Armature* figure = flog->getArmature();
    ASSERT_NE(figure, nullptr);
    EXPECT_NE(figure->getArmatureData(), nullptr) << "the shooter2 armature is loaded";
    EXPECT_EQ(figure->getParent(), flog);
    EXPECT_EQ(figure->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(figure->getScaleX(), -1.0f);  // mirrored on both axes at s = 1
    EXPECT_FLOAT_EQ(figure->getScaleY(), -1.0f);
    EXPECT_EQ(flog->getArmatureAnimation(), 0);
    // Animation 1 is "aim" and 0 is "idle"; the name is checked too, so the number and the figure
    // cannot drift apart.
    flog->setShootArmature(1);
    EXPECT_EQ(flog->getArmatureAnimation(), 1);
    EXPECT_EQ(figure->getAnimation()->getCurrentAnimationName(), "aim");
    flog->setShootArmature(0);
    EXPECT_EQ(figure->getAnimation()->getCurrentAnimationName(), "idle");
}
