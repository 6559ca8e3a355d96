// The engine context: what one context holds is gone when it ends, the next starts clean, and
// the teardown runs in an order in which every destructor still finds the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TrackedNode.h"
#include "engine/Context.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using engine_tests::TrackedNode;

namespace {

// Game state kept by a context; writes down what it saw of the engine when it was destroyed.
struct Witness {
    // Both pointers refer to variables of the test, not of the context. A Witness that was just
    // made has a null log and stays silent when it is destroyed.
    std::vector<std::string>* log = nullptr;
    // Must be set whenever log is, because the destructor reads through it without a check of its
    // own.
    bool* sceneNodeFreed = nullptr;
    ~Witness() {
        if (log) log->push_back(std::string("state destroyed; scene node freed: ") + (*sceneNodeFreed ? "yes" : "no"));
    }
};

TEST(ContextTest, WhatAContextHeldIsGoneAndTheNextStartsClean) {
    testing_support::TempDir dir;
    // This flag and the log are declared outside the block because they are written while the
    // context is being destroyed, and so must outlive it.
    bool nodeFreed = false;
    std::vector<std::string> log;
    {
        Context::Options options;
        options.storePath = dir.file("store.sqlite");
        options.searchPaths = {dir.path()};
        Context first(std::move(options));
        EXPECT_EQ(&Context::current(), &first);
        SettingsStore::instance().setIntegerForKey("gold", 7);
        Director::instance().runWithScene(Scene::create());
        TrackedNode* node = TrackedNode::create(&nodeFreed);
        // An endless action and a repeating timer keep the node in use at the moment the context
        // ends; neither may keep it alive past that.
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        node->schedule([](float) {}, 0.5f, "tick");
        Director::instance().getRunningScene()->addChild(node);
        Director::instance().mainLoop();
        // The first call makes the state and later calls return the same object, which is why the
        // reference can be filled in here and compared below.
        Witness& witness = first.state<Witness>();
        witness.log = &log;
        witness.sceneNodeFreed = &nodeFreed;
        EXPECT_EQ(&first.state<Witness>(), &witness) << "one state of each type per context";
    }
    EXPECT_TRUE(nodeFreed);
    // "yes" shows the order of the teardown: the scene's nodes went first and the game state after
    // them. The single entry shows that the state was destroyed once.
    EXPECT_EQ(log, (std::vector<std::string>{"state destroyed; scene node freed: yes"}));

    // Made without options, so it has no store path: the store stays closed, and a read from it
    // gives the default passed in, not the 7 written before.
    Context second;
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
    EXPECT_EQ(Director::instance().getTotalFrames(), 0u);
    EXPECT_TRUE(FileUtils::instance().searchPaths().empty());
    EXPECT_FALSE(SettingsStore::instance().isOpen());
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("gold", 0), 0);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    EXPECT_EQ(second.state<Witness>().log, nullptr) << "game state starts afresh";
}

TEST(ContextTest, TheStoreOfAnEndedContextIsClosedAndKeepsWhatWasWritten) {
    testing_support::TempDir dir;
    // Each pass makes and ends its own context on the same file. Pass 1 finds no key and reads the
    // default 0; pass 2 reads 1, which it can only do if the first context's write reached the
    // file.
    for (int run = 1; run <= 2; ++run) {
        Context::Options options;
        options.storePath = dir.file("store.sqlite");
        Context context(std::move(options));
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("runs", 0), run - 1);
        SettingsStore::instance().setIntegerForKey("runs", run);
    }
}

// Contexts nest: instance() and Clock answer for the newest one, and its end brings back the one
// before, with the same Director object and the system clock.
TEST(ContextTest, ANewerContextIsCurrentUntilItEndsAndTheSeamsItSetAreGivenBack) {
    Context outer;
    Director* outerDirector = &Director::instance();
    {
        Context::Options options;
        options.fixedClock = testing_support::GameFixture::startTime();
        Context inner(std::move(options));
        EXPECT_EQ(&Context::current(), &inner);
        EXPECT_NE(&Director::instance(), outerDirector);
        EXPECT_TRUE(Clock::isFixed());
        EXPECT_EQ(Clock::now(), testing_support::GameFixture::startTime());
    }
    EXPECT_EQ(&Context::current(), &outer);
    EXPECT_EQ(&Director::instance(), outerDirector);
    EXPECT_FALSE(Clock::isFixed());
}

TEST(ContextTest, EachContextHasItsOwnRandomNumbersClockAndSound) {
    Context outer;
    Clock::setFixed(1000);
    // Kept for the last line of the test, which compares it with the first draw of another context
    // without a seed.
    const long outerFirst = Random::nextLong();
    // The unique_ptr below hands ownership to the audio engine. This plain pointer is only for
    // reading the recorded calls and is good for as long as that backend stays in place.
    auto* outerSound = new RecordingAudio();
    AudioEngine::setBackend(std::unique_ptr<AudioBackend>(outerSound));
    {
        Context::Options options;
        options.seed = 7;
        Context inner(std::move(options));
        EXPECT_FALSE(Clock::isFixed()) << "a new context starts on the system clock";
        EXPECT_TRUE(Random::seedLocked());
        // Seeds the C library's own generator with the same 7, so that lrand48 gives the number
        // that the inner context's first draw must equal.
        srand48(7);
        EXPECT_EQ(Random::nextLong(), lrand48());
        AudioEngine::playEffect("sound/inner.mp3");
        EXPECT_TRUE(outerSound->calls.empty()) << "the inner context plays silently";
    }
    // The outer context's seams are as it left them.
    EXPECT_EQ(Clock::now(), 1000);
    EXPECT_FALSE(Random::seedLocked());
    AudioEngine::playEffect("sound/outer.mp3");
    // Exactly one call: the effect of the inner context did not reach this backend, neither while
    // it played nor afterwards.
    ASSERT_EQ(outerSound->calls.size(), 1u);
    EXPECT_EQ(outerSound->calls[0].path, "sound/outer.mp3");

    // Without a seed a context draws from the generator's unseeded start, as the C library's
    // does, whatever an earlier context drew.
    Context fresh;
    unsigned short start[3] = {0x330E, 0xABCD, 0x1234};
    // Puts the C library's generator at that start, since srand48 and the draw above have moved
    // it. seed48 takes the lowest 16 bits first.
    seed48(start);
    EXPECT_EQ(Random::nextLong(), lrand48());
    EXPECT_EQ(Random::nextLong(), lrand48());
    // The temporary context lives to the end of this statement, and its first draw equals the
    // outer one's, so draws made in between in other contexts did not carry over.
    EXPECT_EQ(outerFirst, Context().random().nextLong());
}

}  // namespace
