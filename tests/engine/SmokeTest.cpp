/*
 * Steps a scene with nothing in it through the loop; the exact total of 3 also requires the frame
 * count to start from 0.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

class SmokeTest : public GameFixture {};

TEST_F(SmokeTest, RunsAnEmptySceneForAFewFrames) {
    engine::Director::instance().runWithScene(engine::Scene::create());
    stepFrames(3);
    EXPECT_EQ(engine::Director::instance().getTotalFrames(), 3u);
}
