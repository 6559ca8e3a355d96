/*
 * Checks how ClippingNode wraps the drawing of its children in stencil calls, using a renderer
 * that records calls instead of drawing. SetUp puts the recorder in place of the fixture's
 * renderer, stepFrames draws the scene into it, and the tests read back the order of calls, their
 * arguments and the vertices. The recorder empties itself at the start of each frame, so what is
 * read is the last frame drawn.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;

namespace {

class ClippingNodeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene_test::addFrame("clip_box.png", 20, 10);
        scene_test::addFrame("clip_cover.png", 64, 64);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().setRenderer(&rec_);
    }
    void TearDown() override {
        // The director is handed back the fixture's renderer before the base teardown, because
        // rec_ is a member and is destroyed with this object.
        Director::instance().setRenderer(&renderer_);
        GameFixture::TearDown();
    }
    scene_test::RecordingRenderer rec_;
    Scene* scene_ = nullptr;
};

TEST_F(ClippingNodeTest, DrawsStencilThenContentInsideTheStencilCalls) {
    for (bool inverted : {false, true}) {
        // Takes out the node from the previous pass, whose calls would otherwise be recorded as
        // well.
        scene_->removeAllChildren();
        Sprite* box = Sprite::createWithSpriteFrameName("clip_box.png");
        box->setPosition(30, 40);
        ClippingNode* clip = ClippingNode::create(box);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(0.05f);
        clip->setPosition(100, 200);
        clip->addChild(Sprite::createWithSpriteFrameName("clip_cover.png"));
        scene_->addChild(clip);
        stepFrames(1);

        ASSERT_EQ(rec_.words(), (std::vector<std::string>{"shape", "tris", "content", "tris", "end"}));
        EXPECT_FLOAT_EQ(rec_.calls[0].threshold, 0.05f);
        EXPECT_EQ(rec_.calls[2].inverted, inverted);
        // The stencil is placed in the clipping node's space: its 20 x 10 box centred at (130, 240).
        float minX = 1e9f, minY = 1e9f;
        // Call 1 is the stencil's own quad. Half of 20 x 10 taken from the centre gives the lower
        // left corner: 130 - 10 = 120 and 240 - 5 = 235.
        for (const Vertex& v : rec_.calls[1].vertices) {
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
        }
        EXPECT_FLOAT_EQ(minX, 120);
        EXPECT_FLOAT_EQ(minY, 235);
    }
}

TEST_F(ClippingNodeTest, WithoutStencilOrWhenHiddenNoStencilCalls) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(Sprite::createWithSpriteFrameName("clip_cover.png"));
    scene_->addChild(clip);
    stepFrames(1);
    EXPECT_EQ(rec_.words(), (std::vector<std::string>{"tris"}));

    clip->setStencil(Sprite::createWithSpriteFrameName("clip_box.png"));
    // Hiding the node must silence the stencil and the child alike, so the recording is empty, not
    // just free of stencil calls.
    clip->setVisible(false);
    stepFrames(1);
    EXPECT_TRUE(rec_.calls.empty());
}

TEST_F(ClippingNodeTest, StencilFollowsTheNodeIntoAndOutOfTheScene) {
    // The stencil is handed to create and not added with addChild, so the clipping node itself has
    // to pass on entering and leaving the scene.
    Sprite* box = Sprite::createWithSpriteFrameName("clip_box.png");
    ClippingNode* clip = ClippingNode::create(box);
    EXPECT_FALSE(box->isRunning());
    scene_->addChild(clip);
    EXPECT_TRUE(box->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(box->isRunning());
}

}  // namespace
