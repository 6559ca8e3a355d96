#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "play/Ball.h"
#include "support/GameFixture.h"

using namespace engine;

class BallTest : public testing_support::GameFixture {
protected:
    // A parent on the running scene, so the ball's actions run.
    RefPtr<Node> stageParent() {
        if (!runningScene()) Director::instance().runWithScene(Scene::create());
        Node* parent = Node::create();
        runningScene()->addChild(parent);
        return parent;
    }
};

TEST_F(BallTest, RollingFrameFollowsThePathPosition) {
    struct Case { int pos; int frame; };
    const Case cases[] = {{0, 21}, {11, 21}, {12, 20}, {240, 1}, {252, 21}};
    for (const Case& c : cases) {
        Ball* ball = Ball::createBall(2);
        ball->setPos(c.pos);
        EXPECT_EQ(ball->getRollFrame(), c.frame) << "pos " << c.pos;
        EXPECT_EQ(ball->getBallSprite()->getPictureName(), Ball::frameName(2, c.frame)) << "pos " << c.pos;
    }
}

TEST_F(BallTest, TailKeepsItsPictureAndOnlyStoresThePosition) {
    Ball* tail = Ball::createTail();
    tail->setPos(40);
    EXPECT_EQ(tail->getPos(), 40);
    EXPECT_EQ(tail->getBallColor(), Ball::kTailColor);
    EXPECT_EQ(tail->getRollFrame(), 0);
    EXPECT_EQ(tail->getBallSprite()->getPictureName(), "balltail.png");
}

TEST_F(BallTest, ExplodeShowsTheScoreLabelAndThenLeaves) {
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(3);
    RefPtr<Ball> keep(ball);  // still readable after it leaves its parent
    parent->addChild(ball);
    ball->explode(3);
    auto* label = dynamic_cast<Label*>(ball->getChildByName("scoreLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+30");
    EXPECT_EQ(ball->getBallSprite(), nullptr);
    ball->setBallColor(4);  // exploded: the colour stays
    EXPECT_EQ(ball->getBallColor(), 3);
    stepFrames(120);  // 0.4 + 0.1 + 0.4 + 0.3 s of label run
    EXPECT_EQ(ball->getParent(), nullptr);
}

TEST_F(BallTest, ExplodeWithoutScoreLeavesAtOnce) {
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(1);
    RefPtr<Ball> keep(ball);
    parent->addChild(ball);
    ball->explode(0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(BallTest, ChangeColorOnTheTailDoesNothing) {
    Ball* tail = Ball::createTail();
    tail->changeColor(0, 2);
    EXPECT_EQ(tail->getChildrenCount(), 2u);  // nothing added to the tail
}
