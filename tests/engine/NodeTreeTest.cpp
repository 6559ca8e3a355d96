// The node tree: child order, geometry under scale, rotation and nesting, entering and leaving
// the running scene, cleanup on removal and when unowned nodes are freed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TrackedNode.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using engine_tests::TrackedNode;

namespace {
// Both coordinates are compared within 0.001, which absorbs the float rounding of scaling and
// rotation; the labels say in the failure output which axis was off.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}
// The origin goes through the Vec2 overload above, so a wrong corner is reported as x or y and a
// wrong extent as width or height.
void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << "width";
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << "height";
}
}  // namespace

class NodeTreeTest : public testing_support::GameFixture {
protected:
    // A scene has to be running before a test body starts, since runningScene() is where the tests
    // put their nodes and where they find them by path.
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
    }
};

// Children are drawn up by z, and equal z keeps the order of adding: a (2), b (-1), c (2), d (0)
// gives b, d, a, c. Raising b to 3 moves it from the front to the back without disturbing the
// others.
TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByInsertion) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 2);
    parent->addChild(b, -1);
    parent->addChild(c, 2);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    b->setLocalZOrder(3);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
    // Nothing here holds a reference to a, but no frame has been stepped since it was created, so
    // the pool still keeps it alive between the removal and the second addChild.
    parent->removeChild(a);
    parent->addChild(a, 2);  // re-added: now the latest of its z
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, a, b}));
}

// The box is the upright rectangle around the node after scale and rotation about the anchor.
// Turned a quarter about its centre, the 100 x 50 node covers 50 x 100 around (200, 300), so its
// corner is (175, 250). Mirrored in x about its left edge, it runs from 200 back to 100, and the
// box starts at 100 with a positive width.
TEST_F(NodeTreeTest, BoundingBoxInTheParentsSpace) {
    struct Case {
        const char* name;
        Vec2 anchor;
        // The rotation is in degrees, clockwise. About the bottom left corner, 90 swings the 100
        // long edge down from y 300 to 200 and the 50 long edge out to x 250.
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"AnchorBottomLeft", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"AnchorCentre", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"CentreScaledTwice", {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        {"CentreTurnedAQuarter", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"CentreScaledAndTurned", {0.5f, 0.5f}, 2, 2, 90, {150, 200, 100, 200}},
        {"BottomLeftTurnedAQuarterClockwise", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"PerAxisScale", {0, 0}, 3, 0.5f, 0, {200, 300, 300, 25}},
        {"MirroredX", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeTreeTest, QuarterTurnsKeepTheEdgesExactlyUprightAndLevel) {
    // The SDL backend copies a quad as a rectangle only when its edges are exactly along the
    // screen's axes; the float sine of 180 degrees is not 0.
    struct Case {
        float rotation;
        // The node's x axis lands on (a, b) and its y axis on (c, d). A clockwise quarter turn
        // sends x to (0, -1) and y to (1, 0).
        float a, b, c, d;
    };
    const Case cases[] = {
        {90, 0, -1, 1, 0}, {180, -1, 0, 0, -1}, {270, 0, 1, -1, 0}, {-90, 0, 1, -1, 0}, {720, 1, 0, 0, 1}};
    for (const Case& k : cases) {
        Node* n = Node::create();
        n->setRotation(k.rotation);
        const AffineTransform t = n->nodeToParentTransform();
        // The comparison is exact on purpose: a tolerance would let through the tiny leftover of a
        // float sine or cosine. The rows for 270 and -90 expect the same matrix, and two full
        // turns expect the identity.
        EXPECT_EQ(t.a, k.a) << k.rotation;
        EXPECT_EQ(t.b, k.b) << k.rotation;
        EXPECT_EQ(t.c, k.c) << k.rotation;
        EXPECT_EQ(t.d, k.d) << k.rotation;
    }
}

// A point goes up through the child's own transform, then the parent's doubling and shift by 100.
// The child's corner (0, 0) is (-20, -10) from its anchor; the quarter turn makes that (-10, 20),
// so it lands at (0, 40) in the parent and at (100, 180) in the world.
TEST_F(NodeTreeTest, ConvertingBetweenWorldAndNodeSpace) {
    // parent: at (100, 100), anchor (0, 0), scale 2.
    // child: 40 x 20, anchor (0.5, 0.5), at (10, 20) in the parent, turned 90 degrees clockwise.
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 20);
    child->setRotation(90);
    parent->addChild(child);
    runningScene()->addChild(parent);

    struct Case {
        const Node* node;
        // Each pair is read in both directions, so one row checks the transform and its inverse.
        Vec2 local, world;
    };
    const Case cases[] = {
        {parent, {0, 0}, {100, 100}},
        {parent, {10, 20}, {120, 140}},
        {parent, {-5, 3}, {90, 106}},
        // The child's anchor point (20, 10) sits at its position (10, 20) in the parent.
        {child, {20, 10}, {120, 140}},
        // One unit along the child's x turns clockwise onto the parent's -y: (10, 19) -> (120, 138).
        {child, {21, 10}, {120, 138}},
        // One unit along the child's y turns onto the parent's +x: (11, 20) -> (122, 140).
        {child, {20, 11}, {122, 140}},
        {child, {0, 0}, {100, 180}},  // lands at (0, 40) in the parent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.node == parent ? "parent " : "child ") << c.local.x << "," << c.local.y);
        expectNear(c.node->convertToWorldSpace(c.local), c.world);
        expectNear(c.node->convertToNodeSpace(c.world), c.local);
    }
}

// The child is told before its parent, both on the way in and on the way out. Code in a parent's
// enter or exit hook therefore finds its children already switched over.
TEST_F(NodeTreeTest, NodesEnterAndExitWithTheRunningScene) {
    std::vector<std::string> events;
    auto* parent = TrackedNode::create(nullptr);
    auto* child = TrackedNode::create(nullptr);
    parent->onEnterHook = [&] { events.push_back("parent enter"); };
    parent->onExitHook = [&] { events.push_back("parent exit"); };
    child->onEnterHook = [&] { events.push_back("child enter"); };
    child->onExitHook = [&] { events.push_back("child exit"); };
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(events.empty()) << "joining a parent off stage is not entering";

    // This reference keeps the parent, and with it the child, alive after the scene lets go, so
    // that both can still be asked whether they run.
    RefPtr<Node> keep(parent);
    runningScene()->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"child enter", "parent enter", "child exit", "parent exit"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsActionsAndSchedulesForTheWholeSubtree) {
    // The parent needs an owner of its own: the pool lets go of it during the stepped frames, so
    // without the RefPtr the removal below would free it.
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    runningScene()->addChild(parent);
    int ticks = 0;
    // Both nodes use the key "tick" and the same counter. Keys belong to a node, so the two timers
    // stand side by side and add 2 per frame, 20 in ten frames.
    for (Node* n : {parent.get(), child}) {
        n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        n->schedule([&](float) { ++ticks; }, "tick");
    }
    stepFrames(10);
    EXPECT_EQ(ticks, 20);
    parent->removeFromParent();  // cleanup
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Coming back on stage is the real check: timers that had merely been paused would start
    // counting again here.
    runningScene()->addChild(parent);
    stepFrames(10);
    EXPECT_EQ(ticks, 20) << "cleaned-up schedules came back";
    // The move covers 60 units in 60 frames, one per frame. The child stays at 10, where the first
    // ten frames left it, because its action was dropped and not resumed.
    EXPECT_NEAR(child->getPositionX(), 10.0f, 1e-3);
}

// Ten frames on stage, ten off and ten on again count as twenty, for the timer as well as for the
// move. Both pick up where they stopped, with no catching up for the time away.
TEST_F(NodeTreeTest, RemovalWithoutCleanupOnlyPauses) {
    // The node spends ten frames outside the tree, and the pool would not keep it through them;
    // the RefPtr does.
    RefPtr<Node> n = Node::create();
    runningScene()->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    stepFrames(10);
    n->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(ticks, 10);
    runningScene()->addChild(n);
    stepFrames(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-3);
}

// Three nodes differ just in who holds them: nobody, a RefPtr, or the scene. The pool's hold lasts
// until the end of the frame, which gives new nodes time to find an owner.
TEST_F(NodeTreeTest, AnUnownedNodeIsFreedAtFrameEndAndAnOwnedOneIsKept) {
    bool looseFreed = false, heldFreed = false, childFreed = false;
    TrackedNode::create(&looseFreed);
    RefPtr<Node> held(TrackedNode::create(&heldFreed));
    runningScene()->addChild(TrackedNode::create(&childFreed));
    EXPECT_FALSE(looseFreed) << "freed before the frame ended";
    stepFrames(1);
    EXPECT_TRUE(looseFreed);
    EXPECT_FALSE(heldFreed);
    EXPECT_FALSE(childFreed);
    stepFrames(10);
    EXPECT_FALSE(heldFreed);
    // With the pool's hold long gone, this was the last reference, so the node is freed on the
    // spot and not at the next frame's end. The same goes for the scene's child below.
    held.reset();
    EXPECT_TRUE(heldFreed);
    runningScene()->removeAllChildren();
    EXPECT_TRUE(childFreed);
}

TEST_F(NodeTreeTest, FindingChildrenByTagAndName) {
    Node* root = runningScene();
    Node* panel = Node::create();
    // The third argument selects the overload: a string gives the child a name, an integer a tag.
    // The button is added by tag and so gets its name in a separate call.
    root->addChild(panel, 0, "Panel_1");
    Node* button = Node::create();
    panel->addChild(button, 0, 7);
    button->setName("Button_ok");
    EXPECT_EQ(root->getChildByName("Panel_1"), panel);
    EXPECT_EQ(panel->getChildByTag(7), button);
    EXPECT_EQ(root->getChildByName("Button_ok"), nullptr) << "getChildByName looks at direct children only";
    // The path starts below the running scene and names one level per step, which reaches the
    // button that the direct lookup from the root misses.
    EXPECT_EQ(findNode("Panel_1/Button_ok"), button);
    panel->removeChildByTag(7);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}
