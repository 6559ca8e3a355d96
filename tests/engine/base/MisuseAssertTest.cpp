// Misuse of the engine by the code that calls it stops the program at once, in every build, with
// a message that says what to do instead.
#include <gtest/gtest.h>

#include <functional>

#include "../TrackedNode.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// A node that runs an action from its destructor, when its last reference is already gone.
class ActsWhileFreed : public Node {
public:
    static ActsWhileFreed* create() { return createNode<ActsWhileFreed>(); }
    ActsWhileFreed() = default;

protected:
    ~ActsWhileFreed() override { runAction(DelayTime::create(1.0f)); }
};

// Death tests need a second process (fork); a build without them (WebAssembly) leaves these out.
#if GTEST_HAS_DEATH_TEST
class MisuseAssertTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
    }
};

TEST_F(MisuseAssertTest, EachMisuseStopsWithAMessageThatNamesTheFix) {
    struct Case {
        const char* name;
        std::function<void()> misuse;
        const char* message;  // a regular expression the message matches
    };
    const Case cases[] = {
        {"AddingAChildThatAlreadyHasAParent",
         [] {
             Node* child = Node::create();
             Node::create()->addChild(child);
             Node::create()->addChild(child);
         },
         "already has a parent; call child->removeFromParent\\(\\) first"},
        {"AddingANodeToItself",
         [] {
             Node* n = Node::create();
             n->addChild(n);
         },
         "cannot be its own child"},
        {"RunningANullAction", [] { Node::create()->runAction(nullptr); }, "runAction\\(nullptr\\)"},
        {"RunningAnActionOnANodeBeingFreed",
         [] {
             Director::instance().getRunningScene()->addChild(ActsWhileFreed::create());
             Director::instance().getRunningScene()->removeAllChildren();
             Director::instance().mainLoop();
         },
         "runAction on a node that is being freed.*keep the node with a RefPtr"},
        {"RegisteringAListenerTwice",
         [] {
             Node* n = Node::create();
             auto* l = EventListenerTouchOneByOne::create();
             Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
             Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
         },
         "already registered; create one listener per node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.misuse(), c.message);
    }
}
#endif

}  // namespace
