// Finding the level in play without walking the node tree.
#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneInPlayTest : public play_test::PlayFixture {};

TEST_F(PlaySceneInPlayTest, TheRunningLevelUntilAnotherSceneTakesOverOrItIsFreed) {
    EXPECT_EQ(PlayScene::inPlay(), nullptr);
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    stepFrames(1);
    EXPECT_EQ(PlayScene::inPlay(), play);

    // A level built but not on the running scene is not in play.
    RefPtr<Scene> other = PlayScene::createScene(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(PlayScene::inPlay(), play);

    Director::instance().replaceScene(Scene::create());
    stepFrames(2);
    EXPECT_EQ(PlayScene::inPlay(), nullptr);
    other = nullptr;
    EXPECT_EQ(PlayScene::inPlay(), nullptr);
}
