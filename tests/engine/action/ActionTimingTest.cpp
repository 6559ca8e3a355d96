// End states and frame timing of the single actions: an action of d seconds reaches its end
// state exactly on frame round(d * 60), and not one frame earlier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// One row per action. The table is filled before main runs, so it holds functions that make the
// actions, and each action is made only when its case starts.
struct EndStateCase {
    const char* name;
    int frames;  // round(seconds * 60), worked out by hand
    std::function<Action*()> make;
    std::function<bool(const Node&)> atEnd;
};

// Compares exactly, without tolerance, since a finished tint must hit its target values.
bool colorIs(const Node& n, uint8_t r, uint8_t g, uint8_t b) {
    return n.getColor().r == r && n.getColor().g == g && n.getColor().b == b;
}

// The node starts at position (10, 20), scale 2, rotation 30, opacity 200, white.
const EndStateCase kEndStates[] = {
    {"MoveTo", 30, [] { return MoveTo::create(0.5f, Vec2(110, -40)); },
     [](const Node& n) { return n.getPosition() == Vec2(110, -40); }},
    {"MoveBy", 60, [] { return MoveBy::create(1.0f, Vec2(50, 25)); },
     [](const Node& n) { return n.getPosition() == Vec2(60, 45); }},
    {"MoveToTenthSecond", 6, [] { return MoveTo::create(0.1f, Vec2(-5, 7)); },
     [](const Node& n) { return n.getPosition() == Vec2(-5, 7); }},
    {"MoveByThirdSecond", 20, [] { return MoveBy::create(1.0f / 3.0f, Vec2(-10, 0)); },
     [](const Node& n) { return n.getPosition() == Vec2(0, 20); }},
    {"MoveToRoundsHalfFrameUp", 2, [] { return MoveTo::create(0.025f, Vec2(1, 1)); },  // 1.5 frames
     [](const Node& n) { return n.getPosition() == Vec2(1, 1); }},
    {"ScaleToUniform", 18, [] { return ScaleTo::create(0.3f, 2.5f); },
     [](const Node& n) { return n.getScaleX() == 2.5f && n.getScaleY() == 2.5f; }},
    {"ScaleToPerAxis", 24, [] { return ScaleTo::create(0.4f, 3.0f, 0.5f); },
     [](const Node& n) { return n.getScaleX() == 3.0f && n.getScaleY() == 0.5f; }},
    {"ScaleByUniform", 30, [] { return ScaleBy::create(0.5f, 1.5f); },
     [](const Node& n) { return n.getScaleX() == 3.0f && n.getScaleY() == 3.0f; }},
    {"ScaleByPerAxis", 45, [] { return ScaleBy::create(0.75f, 2.0f, 0.25f); },
     [](const Node& n) { return n.getScaleX() == 4.0f && n.getScaleY() == 0.5f; }},
    {"RotateTo", 30, [] { return RotateTo::create(0.5f, 90.0f); },
     [](const Node& n) { return n.getRotation() == 90.0f; }},
    {"RotateToTheShortWay", 12, [] { return RotateTo::create(0.2f, 300.0f); },  // 30 -> -60
     [](const Node& n) { return std::fmod(n.getRotation() + 360.0f, 360.0f) == 300.0f; }},
    {"RotateBy", 90, [] { return RotateBy::create(1.5f, 720.0f); },
     [](const Node& n) { return n.getRotation() == 750.0f; }},
    {"FadeTo", 30, [] { return FadeTo::create(0.5f, 64); }, [](const Node& n) { return n.getOpacity() == 64; }},
    {"FadeIn", 12, [] { return FadeIn::create(0.2f); }, [](const Node& n) { return n.getOpacity() == 255; }},
    {"FadeOut", 42, [] { return FadeOut::create(0.7f); }, [](const Node& n) { return n.getOpacity() == 0; }},
    {"TintTo", 60, [] { return TintTo::create(1.0f, 255, 0, 128); },
     [](const Node& n) { return colorIs(n, 255, 0, 128); }},
    {"EaseElasticOutMove", 60, [] { return EaseElasticOut::create(MoveTo::create(1.0f, Vec2(100, 20))); },
     [](const Node& n) { return n.getPosition() == Vec2(100, 20); }},
    {"EaseElasticInMove", 60, [] { return EaseElasticIn::create(MoveTo::create(1.0f, Vec2(100, 20))); },
     [](const Node& n) { return n.getPosition() == Vec2(100, 20); }},
    {"EaseElasticOutScale", 30, [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.45f); },
     [](const Node& n) { return n.getScaleX() == 1.0f && n.getScaleY() == 1.0f; }},
};

}  // namespace

class ActionTimingTest : public testing_support::GameFixture {
protected:
    // These start values are the ones the table's results are worked out from. For example, MoveBy
    // (50, 25) from (10, 20) ends at (60, 45), and ScaleBy 1.5 from 2 ends at 3.
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
        node = Node::create();
        node->setPosition(10, 20);
        node->setScale(2.0f);
        node->setRotation(30.0f);
        node->setOpacity(200);
        runningScene()->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTimingTest, EachActionReachesItsEndStateOnItsLastFrameAndNotBefore) {
    for (const auto& c : kEndStates) {
        SCOPED_TRACE(c.name);
        // Every case uses the same node, so one that failed midway must not leave an action
        // running into the next.
        node->stopAllActions();
        // The start state has to be put back each time, because the "By" actions build on it and a
        // "To" action starting at its own target would fail the early check.
        node->setPosition(10, 20);
        node->setScale(2.0f);
        node->setRotation(30.0f);
        node->setOpacity(200);
        node->setColor(Color3B(255, 255, 255));
        node->runAction(c.make());
        // Runs up to one frame before the end. A move of 0.025 seconds is 1.5 frames and counts as
        // 2, so it gets one frame here and must finish on the next.
        stepFrames(c.frames - 1);
        EXPECT_FALSE(c.atEnd(*node)) << "reached the end state a frame early";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        // The end checks compare floats for equality. The last step must therefore land on the
        // target itself, not on a sum of small steps that comes close, and the action must leave
        // the node's list in the same frame.
        stepFrames(1);
        EXPECT_TRUE(c.atEnd(*node)) << "not at the end state on frame " << c.frames;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Five more frames catch an action that has reached its end but goes on adding to the
        // value.
        stepFrames(5);
        EXPECT_TRUE(c.atEnd(*node)) << "moved on after its end";
    }
}

TEST_F(ActionTimingTest, IntervalActionsInterpolateLinearlyOnTheWay) {
    node->runAction(MoveTo::create(1.0f, Vec2(130, 80)));  // from (10, 20)
    node->runAction(FadeTo::create(1.0f, 0));              // from 200
    // A quarter of the second: x is 10 + 120 / 4 = 40, y is 20 + 60 / 4 = 35 and opacity is 200 -
    // 200 / 4 = 150.
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 35.0f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 150);
    // Now at three quarters: x is 10 + 90 = 100 and opacity is 200 - 150 = 50. Positions get a
    // small tolerance for float rounding, while opacity is a whole number and must match.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 50);
}

TEST_F(ActionTimingTest, ElasticEasingOvershootsOnTheWayButEndsExactly) {
    node->setPosition(0, 0);
    node->runAction(EaseElasticOut::create(MoveTo::create(1.0f, Vec2(100, 0))));
    float most = 0;
    // Looks at all frames but the last. The swing past the target has to show here, while frame 60
    // must give the exact end.
    for (int f = 0; f < 59; ++f) {
        stepFrames(1);
        most = std::max(most, node->getPositionX());
    }
    EXPECT_GT(most, 100.0f) << "elastic out should swing past its end";
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));

    // Back to 0, because the first move left the node at 100 and a second move to 100 would have
    // no distance to swing over.
    node->setPosition(0, 0);
    node->runAction(EaseElasticIn::create(MoveTo::create(1.0f, Vec2(100, 0))));
    float least = 0;
    for (int f = 0; f < 59; ++f) {
        stepFrames(1);
        least = std::min(least, node->getPositionX());
    }
    EXPECT_LT(least, 0.0f) << "elastic in should swing back behind its start";
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTimingTest, EasedFadesAndTintsStayInsideTheirRange) {
    // Elastic in first swings below the start: opacity and colour must clamp there, not wrap.
    node->setOpacity(0);
    node->setColor(Color3B(0, 0, 0));
    node->runAction(EaseElasticIn::create(FadeIn::create(1.0f)));
    node->runAction(EaseElasticIn::create(TintTo::create(1.0f, 200, 200, 200)));
    // An opacity or colour below 0 stored in eight bits comes back near 255: -1 would read as 255.
    // Keeping the highest value seen therefore exposes even a single wrapped frame.
    int brightest = 0, reddest = 0;
    // Elastic in stays close to its start for this first two thirds, so both values must remain
    // low. The large swings come in the last third, which is left out.
    for (int f = 0; f < 40; ++f) {
        stepFrames(1);
        brightest = std::max(brightest, int(node->getOpacity()));
        reddest = std::max(reddest, int(node->getColor().r));
    }
    EXPECT_LT(brightest, 40);
    EXPECT_LT(reddest, 40);
    stepFrames(20);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor().r, 200);

    // Elastic out swings past the end: clamped at full, never wrapped round to dark.
    node->setOpacity(0);
    node->runAction(EaseElasticOut::create(FadeIn::create(1.0f)));
    // Skips the first rise from 0, whose low values are expected and would hide what the loop
    // looks for.
    stepFrames(10);
    int darkestAfterRise = 255;
    for (int f = 10; f < 60; ++f) {
        stepFrames(1);
        // A value past 255 that wrapped would read as nearly dark, for example 260 as 4. The limit
        // below is 200 and not 255 because the curve also swings back a little under its target.
        darkestAfterRise = std::min(darkestAfterRise, int(node->getOpacity()));
    }
    EXPECT_GT(darkestAfterRise, 200);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTimingTest, ActionsOfANodeOffStageWaitUntilItJoinsTheRunningScene) {
    // The test holds the node itself, since no parent does so here or during the later stretch off
    // stage.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Twice the length of the move, so an action that ran off stage would be finished by now.
    stepFrames(120);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));

    runningScene()->addChild(loose);
    // Thirty frames give exactly 30 units, so the 120 frames spent waiting must not be caught up
    // on entry.
    stepFrames(30);
    EXPECT_NEAR(loose->getPositionX(), 30.0f, 1e-3);

    // Taken off stage without cleanup: the action holds its place and carries on after re-entry.
    loose->removeFromParentAndCleanup(false);
    stepFrames(100);
    EXPECT_NEAR(loose->getPositionX(), 30.0f, 1e-3);
    runningScene()->addChild(loose);
    // With the 30 frames before the break this makes 59 on stage, and the next one completes the
    // move. Time spent off stage counts for nothing.
    stepFrames(29);
    EXPECT_LT(loose->getPositionX(), 60.0f);
    stepFrames(1);
    EXPECT_EQ(loose->getPosition(), Vec2(60, 0));
}
