// The tests' way of laying out a play state: what it lays is what play then sees and moves.
#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySetUpTest : public play_test::PlayFixture {};

TEST_F(PlaySetUpTest, ALaidChainReplacesTheOldOneAndBallsBehindTheStartAreDrawnAtIt) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->getBalls().size() >= 3; }, 200));
    const RefPtr<Ball> old = play->getBalls().front();  // kept alive to look at
    const std::vector<Vec2>& path = play->getPathPoints();

    PlaySetUp(*play).layChain({1, 2, Ball::kTailColor}, {600, 486, -114});
    const PlayBallList& balls = play->getBalls();
    ASSERT_EQ(colorsOf(play), (std::vector<int>{1, 2, Ball::kTailColor}));
    EXPECT_EQ(old->getParent(), nullptr);  // the old chain's nodes are off the board
    EXPECT_EQ(balls[0]->getParent(), play);
    EXPECT_EQ(balls[1]->getPosition(), path[486]);
    EXPECT_EQ(balls[2]->getPos(), -114);
    EXPECT_EQ(balls[2]->getPosition(), path[0]);
}

TEST_F(PlaySetUpTest, CountersSetHereDecideTheLevelAsPlayWould) {
    // Nothing more to come and an empty chain: the board watch ends the level short of its goal.
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 2, 10, 10));
    ASSERT_NE(play, nullptr);
    PlaySetUp setUp(*play);
    setUp.setNothingMoreToCome();
    setUp.layChain({}, {});
    EXPECT_EQ(play->view().goals.bunchesLeft, 0);
    ASSERT_TRUE(stepUntil([&] { return play->view().goals.levelResult != PlayScene::LevelResult::None; }, 600));
    EXPECT_TRUE(play->view().goals.levelResult == PlayScene::LevelResult::Lose);
    EXPECT_EQ(play->view().goals.failMarks, PlayScene::kLostOnTheBoard);
}
