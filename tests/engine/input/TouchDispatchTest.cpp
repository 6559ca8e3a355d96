// Who is asked about a touch, in what order, and who hears the rest of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../TrackedNode.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

// Starts each test with an empty running scene and gives it listeners that write what they hear
// into one common list. Comparing that list checks who was called and in what order at once.
class TouchDispatchTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
    }

public:  // the case tables call these
    EventDispatcher& dispatcher() { return Director::instance().getEventDispatcher(); }

    // A listener that writes "<label>:<event>" to `events`; claims and swallows as told.
    EventListenerTouchOneByOne* recorder(const std::string& label, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The label and the claim are copied into the callback, because it runs long after this
        // function has returned. Its return value is the claim: true asks for the rest of the
        // touch.
        l->onTouchBegan = [this, label, claims](Touch*) {
            events.push_back(label + ":began");
            return claims;
        };
        l->onTouchMoved = [this, label](Touch* t) {
            events.push_back(label + ":moved " + std::to_string(int(t->getLocation().x)));
        };
        l->onTouchEnded = [this, label](Touch* t) {
            events.push_back(label + ":ended " + std::to_string(int(t->getLocation().x)));
        };
        l->onTouchCancelled = [this, label](Touch*) { events.push_back(label + ":cancelled"); };
        return l;
    }
    // The parent owns the new node, so the pointer returned is good only while the node stays in
    // the tree.
    Node* addNode(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Uses a different x for each phase, so "moved 20" and "ended 30" also prove that the listener
    // was given the current position and not the one where the touch began.
    void fullTouch() {
        touchDown(Vec2(10, 10));
        touchMove(Vec2(20, 10));
        touchUp(Vec2(30, 10));
    }
    // One list for all listeners, so their order among each other can be compared too.
    std::vector<std::string> events;
};

TEST_F(TouchDispatchTest, ClaimAndSwallowDecideWhoHearsTheRestOfTheTouch) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows, bottomClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"TopClaimsAndSwallows", true, true, true, {"top:began", "top:moved 20", "top:ended 30"}},
        {"TopClaimsWithoutSwallowing",
         true,
         false,
         true,
         {"top:began", "bottom:began", "top:moved 20", "bottom:moved 20", "top:ended 30", "bottom:ended 30"}},
        // Swallowing only matters for a claimed touch.
        {"TopSwallowsButDoesNotClaim",
         false,
         true,
         true,
         {"top:began", "bottom:began", "bottom:moved 20", "bottom:ended 30"}},
        {"NobodyClaims", false, false, false, {"top:began", "bottom:began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Nodes of earlier cases stay in the scene, but without listeners they can no longer add
        // to the list.
        dispatcher().removeAllEventListeners();
        Node* bottom = addNode(runningScene(), 0);
        Node* top = addNode(runningScene(), 1);
        // The lower node is registered first on purpose: the top one must be asked first because
        // of its z-order, not because of when it was added.
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("bottom", c.bottomClaims, false), bottom);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("top", c.topClaims, c.topSwallows), top);
        fullTouch();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(TouchDispatchTest, TheNodeDrawnOnTopIsAskedFirst) {
    // Each case builds a small tree under the scene and names the listeners' nodes; expected is
    // the order in which they are asked.
    struct Case {
        const char* name;
        // Gives back each listener's label with its node. The test registers them in the map's
        // order, which is alphabetical, so that the order of asking has to come from the tree.
        std::function<std::map<std::string, Node*>(TouchDispatchTest&, Node* scene)> build;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"HigherZFirstWhateverTheInsertionOrder",
         [](TouchDispatchTest& t, Node* s) {
             Node* high = t.addNode(s, 5);
             Node* low = t.addNode(s, 0);
             Node* negative = t.addNode(s, -3);
             return std::map<std::string, Node*>{{"high", high}, {"low", low}, {"negative", negative}};
         },
         {"high", "low", "negative"}},
        {"SameZLaterSiblingFirst",
         [](TouchDispatchTest& t, Node* s) {
             Node* first = t.addNode(s, 0);
             // Among siblings of equal z the one added later is drawn later and so lies on top. It
             // is asked first, although its listener is registered second.
             Node* second = t.addNode(s, 0);
             return std::map<std::string, Node*>{{"first", first}, {"second", second}};
         },
         {"second", "first"}},
        {"ChildAboveItsParent",
         [](TouchDispatchTest& t, Node* s) {
             Node* parent = t.addNode(s, 0);
             Node* child = t.addNode(parent, 0);
             return std::map<std::string, Node*>{{"parent", parent}, {"child", child}};
         },
         {"child", "parent"}},
        {"NegativeChildBelowItsParent",
         [](TouchDispatchTest& t, Node* s) {
             Node* parent = t.addNode(s, 0);
             // A child with a negative z is drawn before its parent and lies under it, so the
             // parent is asked first.
             Node* child = t.addNode(parent, -1);
             return std::map<std::string, Node*>{{"parent", parent}, {"child", child}};
         },
         {"parent", "child"}},
        {"DeepChildOfALowBranchStaysBelowAHigherSibling",
         [](TouchDispatchTest& t, Node* s) {
             Node* low = t.addNode(s, 0);
             // The z of 100 counts only among the children of `low`. The whole branch still lies
             // below `high`, whose z of 1 beats the 0 of `low`.
             Node* lowChild = t.addNode(low, 100);
             Node* high = t.addNode(s, 1);
             return std::map<std::string, Node*>{{"low", low}, {"lowChild", lowChild}, {"high", high}};
         },
         {"high", "lowChild", "low"}},
        {"ZOrderChangedAfterRegistration",
         [](TouchDispatchTest& t, Node* s) {
             Node* a = t.addNode(s, 0);
             Node* b = t.addNode(s, 0);
             a->setLocalZOrder(2);
             return std::map<std::string, Node*>{{"a", a}, {"b", b}};
         },
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        dispatcher().removeAllEventListeners();
        // The trees of earlier cases must go, since their nodes would otherwise pile up in the
        // same scene.
        runningScene()->removeAllChildren();
        // No listener claims or swallows, so the touch passes through all of them and the list
        // shows the full order.
        for (const auto& [label, n] : c.build(*this, runningScene()))
            dispatcher().addEventListenerWithSceneGraphPriority(recorder(label, false, false), n);
        touchDown(Vec2(1, 1));
        std::vector<std::string> expected;
        for (const auto& label : c.expected) expected.push_back(label + ":began");
        EXPECT_EQ(events, expected);
    }
}

// Lower numbers are asked first, and listeners tied to nodes take the place of 0: negative
// priorities come before them and positive ones after. The listeners are registered out of order,
// so the result must come from sorting.
TEST_F(TouchDispatchTest, FixedPrioritiesBracketTheSceneGraphBand) {
    Node* node = addNode(runningScene(), 0);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+20", false, false), 20);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("graph", false, false), node);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-1", false, false), -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+1", false, false), 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-10", false, false), -10);
    touchDown(Vec2(1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"fixed-10:began", "fixed-1:began", "graph:began", "fixed+1:began",
                                                "fixed+20:began"}));
}

TEST_F(TouchDispatchTest, AFixedListenerThatSwallowsHidesTheSceneGraph) {
    Node* node = addNode(runningScene(), 0);
    // This listener would claim the touch if it were asked, so its absence from the list shows
    // that the swallowing one at -5 cut it off.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("graph", true, true), node);
    dispatcher().addEventListenerWithFixedPriority(recorder("modal", true, true), -5);
    fullTouch();
    EXPECT_EQ(events, (std::vector<std::string>{"modal:began", "modal:moved 20", "modal:ended 30"}));
}

TEST_F(TouchDispatchTest, AListenerRemovedDuringDispatchIsNotAskedAgain) {
    Node* top = addNode(runningScene(), 1);
    Node* bottom = addNode(runningScene(), 0);
    // Would claim the touch and record it if asked. It sits below the remover, so its turn comes
    // only after it has been removed.
    auto* victim = recorder("bottom", true, false);
    dispatcher().addEventListenerWithSceneGraphPriority(victim, bottom);
    auto* remover = EventListenerTouchOneByOne::create();
    // Removes two listeners while the dispatcher is going through them: one still waiting for its
    // turn and the one being called. Returning true also claims the touch for a listener that is
    // no longer registered, so its ended callback must not run.
    remover->onTouchBegan = [&](Touch*) {
        events.push_back("top:began");
        dispatcher().removeEventListener(victim);
        dispatcher().removeEventListener(remover);  // and itself, while being called
        return true;
    };
    remover->onTouchEnded = [&](Touch*) { events.push_back("top:ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, top);
    fullTouch();
    EXPECT_EQ(events, (std::vector<std::string>{"top:began"}));
    // Shows that the two are really out of the dispatcher and not merely passed over for this
    // touch.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, AClaimerRemovedMidTouchHearsNoMore) {
    Node* node = addNode(runningScene(), 0);
    auto* l = recorder("n", true, true);
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    // The listener claims the touch here, so moved and ended would normally both reach it.
    touchDown(Vec2(10, 10));
    node->removeFromParent();  // the node dies, taking its listener with it
    stepFrames(1);
    touchMove(Vec2(20, 10));
    touchUp(Vec2(30, 10));
    // Not even a cancelled entry may appear after the node has gone.
    EXPECT_EQ(events, (std::vector<std::string>{"n:began"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOutsideTheRunningSceneAreSkipped) {
    // Held by the test because these have no place in the running scene that would keep them
    // alive.
    RefPtr<Node> loose = Node::create();
    RefPtr<Scene> otherScene = Scene::create();
    Node* inOtherScene = addNode(otherScene, 0);
    Node* onStage = addNode(runningScene(), 0);
    // All three listeners claim without swallowing, so any that is asked shows up in the list and
    // none hides another.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("loose", true, false), loose);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("other", true, false), inOtherScene);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("stage", true, false), onStage);
    // A tap goes down and up at one place without moving, so each listener that claims leaves two
    // entries.
    tap(Vec2(1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"stage:began", "stage:ended 1"}));

    // Once the loose node joins the scene it is asked (on top: it was added last).
    events.clear();
    // Joining the scene is enough: the listener was registered while the node was loose and is not
    // added again.
    runningScene()->addChild(loose);
    tap(Vec2(1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"loose:began", "stage:began", "loose:ended 1", "stage:ended 1"}));
}

TEST_F(TouchDispatchTest, TouchesWithDifferentIdsAreFollowedSeparately) {
    Node* node = addNode(runningScene(), 0);
    auto* l = EventListenerTouchOneByOne::create();
    // The claim belongs to a single touch and not to the listener: turning finger 0 down must not
    // cost it finger 1.
    l->onTouchBegan = [&](Touch* t) { return t->getId() == 1; };  // claims finger 1 only
    l->onTouchMoved = [&](Touch* t) { events.push_back("moved " + std::to_string(t->getId())); };
    // The start position shows that each touch keeps its own history. Finger 1 went down at x = 7,
    // so neither finger 0's 5 nor the final 9 may appear.
    l->onTouchEnded = [&](Touch* t) {
        events.push_back("ended " + std::to_string(t->getId()) + " from " +
                         std::to_string(int(t->getStartLocation().x)));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    // The second argument is the touch's id. The two fingers are interleaved below, so events sent
    // to the wrong touch would change the list.
    touchDown(Vec2(5, 0), 0);
    touchDown(Vec2(7, 0), 1);
    touchMove(Vec2(8, 0), 0);
    touchMove(Vec2(9, 0), 1);
    touchUp(Vec2(9, 0), 0);
    touchUp(Vec2(9, 0), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"moved 1", "ended 1 from 7"}));
}

TEST_F(TouchDispatchTest, TheBackKeyReachesKeyListenersOnStage) {
    Node* node = addNode(runningScene(), 0);
    RefPtr<Node> loose = Node::create();
    int onStage = 0, offStage = 0;
    auto* keys = EventListenerKeyboard::create();
    // A wrong key adds 100 instead of 1, so the total tells how often the callback ran and also
    // whether it got the right key each time. Two correct presses make 2.
    keys->onKeyReleased = [&](KeyCode k) { onStage += k == KeyCode::Back ? 1 : 100; };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    auto* looseKeys = EventListenerKeyboard::create();
    looseKeys->onKeyReleased = [&](KeyCode) { ++offStage; };
    // This node never joins the scene, so its listener is registered but must stay silent.
    dispatcher().addEventListenerWithSceneGraphPriority(looseKeys, loose);
    backKey();
    backKey();
    EXPECT_EQ(onStage, 2);
    EXPECT_EQ(offStage, 0);
}

// A swallowing listener whose node leaves the stage in its own touch-began (a dialog that closes
// itself) hears nothing more of that touch, whether the node is freed, kept alive elsewhere, or
// put back before the touch ends. Run under the address sanitizer, the freed case also proves
// that no call reaches the freed node.
TEST_F(TouchDispatchTest, AListenerWhoseNodeLeftTheStageHearsNoMoreOfItsTouch) {
    struct Case {
        const char* name;
        bool keepAlive;  // the test holds the node, so leaving the stage does not free it
        bool putBack;    // and adds it to the scene again before the touch ends
        bool removeListenerOnly;
    };
    const Case cases[] = {
        {"RemovedAndFreed", false, false, false},
        {"RemovedButKeptAlive", true, false, false},
        {"RemovedAndPutBackBeforeTheEnd", true, true, false},
        {"ListenerRemovedInBegan", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        bool destroyed = false;
        Node* below = addNode(runningScene(), 0);
        // Lies under the dialog and claims whatever it is asked about. Any entry from it means
        // that the dialog's listener leaving also undid the swallowing.
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("below", true, false), below);
        engine_tests::TrackedNode* dialog = engine_tests::TrackedNode::create(&destroyed);
        runningScene()->addChild(dialog, 1);
        // Holds a reference only in the cases that keep the node alive, and is empty in the
        // others.
        RefPtr<Node> holder(c.keepAlive ? dialog : nullptr);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // The dialog and listener pointers are copied and count as no reference, so the callback
        // does not keep its own node or listener alive.
        l->onTouchBegan = [&, dialog, l](Touch*) {
            events.push_back("dialog:began");
            if (c.removeListenerOnly)
                dispatcher().removeEventListener(l);
            else
                dialog->removeFromParent();
            // Claims the touch although the node or the listener has just been taken away. With
            // swallowing on, the touch must stay used up, even though nobody is left to hear it.
            return true;
        };
        // Each reads the node: on a freed one the sanitizer stops the test.
        l->onTouchMoved = [&, dialog](Touch*) { events.push_back("dialog:moved " + dialog->getName()); };
        l->onTouchEnded = [&, dialog](Touch*) { events.push_back("dialog:ended " + dialog->getName()); };
        l->onTouchCancelled = [&, dialog](Touch*) { events.push_back("dialog:cancelled " + dialog->getName()); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, dialog);
        stepFrames(1);  // the pool lets go of the new node: only the scene (and the holder) keep it

        touchDown(Vec2(10, 10));
        // True only for "RemovedAndFreed": the holder keeps the node in the next two cases, and in
        // the last one the dialog never leaves the scene.
        EXPECT_EQ(destroyed, !c.keepAlive && !c.removeListenerOnly);
        // The node is back on stage with the touch still going on. Its claim ended when it left,
        // so the move and the release must not reach it again.
        if (c.putBack) runningScene()->addChild(dialog, 1);
        touchMove(Vec2(20, 10));
        touchUp(Vec2(30, 10));
        EXPECT_EQ(events, (std::vector<std::string>{"dialog:began"}))
            << "the touch was swallowed: no one else hears it";
        // Removes the node below, and the dialog where it is still in the scene, so the next case
        // starts with an empty stage.
        runningScene()->removeAllChildren();
        // Gives up the last reference in the cases that kept the dialog. The node was given the
        // address of this round's `destroyed`, so it must be freed before the round ends and the
        // flag goes out of scope.
        holder = nullptr;
        stepFrames(1);
    }
}
