// Actions whose callbacks stop their own node, remove it or replace its actions: nothing may
// crash, run on freed memory, or keep the node alive after it has left the tree.
#include <gtest/gtest.h>

#include <functional>

#include "../TrackedNode.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using engine_tests::TrackedNode;

// The shared start for the tests below: a running scene holding one TrackedNode, and a flag that
// tells when that node has really been freed. Removal and freeing are checked apart, because a
// node can leave the tree and still be kept alive by a forgotten reference.
class ActionLifetimeTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
        node = TrackedNode::create(&destroyed);
        runningScene()->addChild(node);
    }
    bool destroyed = false;
    // A plain pointer that keeps nothing alive. Once a test has removed the node without holding
    // it, this dangles, so such tests look only at `destroyed` and the scene's child count from
    // then on.
    TrackedNode* node = nullptr;  // owned by the scene
};

TEST_F(ActionLifetimeTest, RemoveSelfTakesTheNodeOutAtTheEndOfTheSequenceAndFreesIt) {
    // At 60 frames a second the move takes 30 frames. RemoveSelf takes no time, so it must run in
    // the very frame the move ends: frame 29 still has the node, frame 30 both removes and frees
    // it.
    node->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(5, 5)), RemoveSelf::create()}));
    stepFrames(29);
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_FALSE(destroyed);
    stepFrames(1);
    EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionLifetimeTest, CallFuncThatRemovesItsNodeEndsEverythingTheNodeWasDoing) {
    // Counts whatever runs after the removal: the sequence's second callback, due at frame 60, and
    // the scheduled tick, due at frame 45. Both lie after frame 30, when the node goes, so the
    // count must stay 0.
    int later = 0;
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { node->removeFromParent(); }),
                                      DelayTime::create(0.5f), CallFunc::create([&] { ++later; })}));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    node->schedule([&](float) { ++later; }, 0.75f, "tick");
    // The callback drops the scene's reference while the node's own action is being stepped. By
    // the end of this frame nothing may keep the node, neither the rotation nor the schedule.
    stepFrames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
    stepFrames(120);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionLifetimeTest, CallFuncThatStopsItsOwnNodesActions) {
    node->runAction(
        Sequence::create({MoveTo::create(0.5f, Vec2(50, 0)), CallFunc::create([this] { node->stopAllActions(); }),
                          MoveTo::create(0.5f, Vec2(0, 0))}));
    // The fade would need 120 frames. The stop at frame 30 comes from another action's callback,
    // so this shows that stopAllActions also ends the actions running beside the one that called
    // it.
    node->runAction(FadeOut::create(2.0f));
    stepFrames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Read after the stop rather than worked out, so the test holds whether or not the fade still
    // got its step in the frame of the stop.
    const uint8_t opacity = node->getOpacity();
    // This reaches frame 120, where an unstopped fade would be at 0 and the move back to (0, 0)
    // long finished.
    stepFrames(90);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_EQ(node->getOpacity(), opacity);
    EXPECT_FALSE(destroyed);
}

// A common pattern: a callback clears what its node is doing and starts something new. The new
// action must run, and the node must still be freed once it leaves the tree.
TEST_F(ActionLifetimeTest, CallFuncThatStopsAllAndStartsAFreshActionLeavesNoExtraReference) {
    node->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] {
                                          node->stopAllActions();
                                          node->runAction(MoveTo::create(0.5f, Vec2(30, 0)));
                                          node->runAction(FadeTo::create(0.5f, 10));
                                      })}));
    node->runAction(RotateBy::create(2.0f, 180.0f));
    // The delay of 0.25 seconds ends on frame 15, and the callback swaps the actions there. The
    // new fade drops about 8 a frame (245 over 30 frames), so a single early step would already
    // show as something below 255.
    stepFrames(15);
    EXPECT_EQ(node->getOpacity(), 255) << "an action started inside the step ran in that same frame";
    const float rotation = node->getRotation();
    // Thirty frames are exactly the half second both new actions last, counted from the frame
    // after the callback. They must end exactly here and leave the list empty.
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->getRotation(), rotation) << "the stopped rotation went on";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->removeFromParent();
    // The node gets one frame to let go of references that last only until the frame's end. One
    // left over from swapping the actions inside the callback would keep `destroyed` false.
    stepFrames(1);
    EXPECT_TRUE(destroyed) << "the node outlived its removal";
}

TEST_F(ActionLifetimeTest, ActionsStartedInsideAStepWaitForTheNextFrame) {
    Node* other = Node::create();
    runningScene()->addChild(other);
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([other] { other->runAction(MoveBy::create(0.5f, Vec2(30, 0))); })}));
    // The callback runs on frame 6 and starts a move of 1 unit a frame on another node. That move
    // takes its first step on frame 7 and its thirtieth on frame 36, so the checks expect 0, then
    // 1, then 30.
    stepFrames(6);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    stepFrames(1);
    EXPECT_NEAR(other->getPositionX(), 1.0f, 1e-4);
    stepFrames(29);
    EXPECT_EQ(other->getPositionX(), 30.0f);
}

TEST_F(ActionLifetimeTest, StopAllActionsFreezesTheNodeAndARetainedNodeOutlivesItsActions) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(ScaleTo::create(1.0f, 4.0f));
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 10.0f)));
    // A third of the way through the one-second actions, so both position and scale are caught
    // between start and end. This stop comes from outside any step, unlike the ones made in
    // callbacks.
    stepFrames(20);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const Vec2 pos = node->getPosition();
    const float scale = node->getScale();
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), pos);
    EXPECT_EQ(node->getScale(), scale);

    // The extra reference keeps the node alive when the scene lets go of it.
    RefPtr<Node> held(node);
    node->removeFromParent();
    stepFrames(2);
    EXPECT_FALSE(destroyed);
    // No frame runs between this and the check, so the node must be freed on the spot: this was
    // the last reference, and the stopped actions hold none.
    held.reset();
    EXPECT_TRUE(destroyed);
}

// A callback that stops the action it belongs to: no later part of that action may run, not even
// in the rest of the frame the stop came in, however deep the callback sits.
TEST_F(ActionLifetimeTest, AnActionStoppedByItsOwnCallbackRunsNoFurtherPart) {
    constexpr int kTag = 7;
    struct Case {
        const char* name;
        // Takes the node because the callbacks must name it. A new action is built for every case.
        std::function<Action*(Node*)> make;
    };
    auto stopAll = [](Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); };
    auto stopTagged = [](Node* n) { return CallFunc::create([n] { n->stopActionByTag(kTag); }); };
    // Moves 2 units a frame, so even one step taken after the stop shows in the position.
    auto move = [] { return MoveBy::create(0.5f, Vec2(60, 0)); };
    const Case cases[] = {
        {"Sequence",
         [&](Node* n) {
             return Sequence::create({stopAll(n), move()});
         }},
        {"SequenceStoppedByTag",
         [&](Node* n) {
             return Sequence::create({stopTagged(n), move()});
         }},
        {"Spawn",
         [&](Node* n) {
             return Spawn::create({stopAll(n), move()});
         }},
        {"SequenceInsideASpawn",
         [&](Node* n) {
             // The callback sits two levels deep and stops by the tag of the outermost action. The
             // delay would keep the Spawn running for a second if the stop did not reach it.
             return Spawn::create({Sequence::create({stopTagged(n), move()}), DelayTime::create(1.0f)});
         }},
        {"RepeatOfASequence",
         [&](Node* n) {
             return Repeat::create(Sequence::create({stopAll(n), move()}), 3);
         }},
        {"RepeatForeverOfASequence",
         [&](Node* n) {
             return RepeatForever::create(Sequence::create({stopTagged(n), move()}));
         }},
        {"LaterInstantsOfTheSameFrame",
         [&](Node* n) {
             // Place takes no time either, so without the stop it would run in the same frame as
             // the callback just before it.
             return Sequence::create({stopAll(n), Place::create(Vec2(60, 0))});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        Action* action = c.make(node);
        // The tag goes on the outermost action alone, so stopActionByTag from a nested callback
        // has to end the whole tree and not just the part that holds the callback.
        action->setTag(kTag);
        node->runAction(action);
        stepFrames(1);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Longer than the 30 frames of the move, so a part that started late would have shown
        // itself by now.
        stepFrames(40);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    }
}

// The same action run again after a stop plays in full.
TEST_F(ActionLifetimeTest, AStoppedActionRunAgainPlaysInFull) {
    // The reference keeps the action alive after the stop, so that the very same object, with
    // whatever progress it stored, can be run a second time.
    RefPtr<Action> move(Sequence::create({DelayTime::create(0.1f), MoveBy::create(0.5f, Vec2(60, 0))}));
    node->runAction(move.get());
    // Stops it in the middle of its second part: 6 frames of delay, then 4 frames of the move.
    stepFrames(10);
    node->stopAllActions();
    node->setPosition(0, 0);
    node->runAction(move.get());
    // A full run is 6 frames of delay and 30 of moving. Progress kept from the first run would
    // make the delay or the move come out short.
    stepFrames(36);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}
