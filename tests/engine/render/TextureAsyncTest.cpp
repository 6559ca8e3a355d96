// Background picture loads: the completion runs on the main thread, inside a later frame, once
// per request, with the texture (or null for a file that is not there).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// What one completion saw when it ran. The thread and frame are recorded inside the callback and
// checked later on the test's own thread; frame keeps -1 until a completion fills it.
struct Delivery {
    std::string path;
    Texture* texture = nullptr;
    std::thread::id thread;
    int frame = -1;
};

class TextureAsync : public testing_support::GameFixture {
protected:
    // The cache is emptied first so that pictures loaded by an earlier test cannot answer the
    // requests. The frame stepped here calls stepFrames directly, so frame_ is still 0 when a test
    // begins.
    void SetUp() override {
        GameFixture::SetUp();
        TextureCache::instance().removeAllTextures();
        Director::instance().runWithScene(Scene::create());
        stepFrames(1);
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        GameFixture::TearDown();
    }
    // The count goes up after the frame has run, so a completion inside the first step still sees
    // frame_ at 0. That is why the callbacks record frame_ + 1.
    void step() {
        stepFrames(1);
        ++frame_;
    }
    // The path is captured by value because the callback runs after this function has returned.
    // The callback also holds this fixture, so it has to run while the test is alive.
    void request(const std::string& path) {
        TextureCache::instance().addImageAsync(path, [this, path](Texture* t) {
            deliveries_.push_back({path, t, std::this_thread::get_id(), frame_ + 1});
        });
    }
    // Gives the worker time to finish so that a too-early delivery would have its chance.
    static void letTheWorkerRun() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

    int frame_ = 0;
    std::vector<Delivery> deliveries_;
};

TEST_F(TextureAsync, CompletionsRunOnTheMainThreadInTheNextFrame) {
    struct Case {
        const char* path;
        bool loads;
    } cases[] = {{"Map/bg1.jpg", true}, {"Map/bg4.jpg", true}, {"ball.png", true}, {"Map/no_such_bg.jpg", false}};
    for (const Case& c : cases) request(c.path);
    letTheWorkerRun();
    // Two wrong deliveries would show here: one made inside addImageAsync, and one made by the
    // worker during the pause. No frame has been stepped yet.
    EXPECT_TRUE(deliveries_.empty()) << "delivered from inside the request or from the worker";

    step();
    ASSERT_EQ(deliveries_.size(), std::size(cases));
    // Deliveries are looked up by path, so the test does not depend on the order in which the four
    // loads finish.
    for (const Case& c : cases) {
        auto it =
            std::find_if(deliveries_.begin(), deliveries_.end(), [&](const Delivery& d) { return d.path == c.path; });
        ASSERT_NE(it, deliveries_.end()) << c.path;
        EXPECT_EQ(it->thread, std::this_thread::get_id()) << c.path;
        EXPECT_EQ(it->frame, 1) << c.path;
        EXPECT_EQ(it->texture != nullptr, c.loads) << c.path;
        if (c.loads) {
            EXPECT_EQ(TextureCache::instance().getTextureForKey(c.path), it->texture) << c.path;
            EXPECT_GT(it->texture->getPixelSize().width, 0) << c.path;
            EXPECT_GT(it->texture->getPixelSize().height, 0) << c.path;
        } else {
            EXPECT_EQ(TextureCache::instance().getTextureForKey(c.path), nullptr);
            EXPECT_TRUE(logContains(c.path)) << "a failed load says which file";
        }
    }
    EXPECT_EQ(TextureCache::instance().pendingCount(), 0u);

    // One request must give one delivery, so further frames with nothing requested must leave the
    // count at four.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(deliveries_.size(), std::size(cases)) << "a completion ran twice";
}

TEST_F(TextureAsync, TheSamePictureAsyncAndAtOnceIsOneTexture) {
    Texture* now = TextureCache::instance().addImage("Map/bg2.jpg");
    ASSERT_NE(now, nullptr);
    request("Map/bg2.jpg");
    step();
    ASSERT_EQ(deliveries_.size(), 1u);
    // Pointer equality is the point: the request for a picture already in the cache must hand back
    // that very texture, not a second copy.
    EXPECT_EQ(deliveries_[0].texture, now);
    EXPECT_EQ(deliveries_[0].texture->getPixelSize(), now->getPixelSize());
}

TEST_F(TextureAsync, ALoadAskedForInsideACompletionArrivesInTheFrameAfter) {
    TextureCache::instance().addImageAsync("Map/bg1.jpg", [this](Texture*) {
        deliveries_.push_back({"first", nullptr, std::this_thread::get_id(), frame_ + 1});
        request("Map/bg3.jpg");
    });
    step();
    // Still one: the request made inside the completion must not be served in the same frame.
    ASSERT_EQ(deliveries_.size(), 1u);
    letTheWorkerRun();
    step();
    ASSERT_EQ(deliveries_.size(), 2u);
    EXPECT_EQ(deliveries_[1].path, "Map/bg3.jpg");
    // The first completion ran in step 1, and the nested one runs in step 2 while frame_ is 1, so
    // it records 1 + 1 = 2.
    EXPECT_EQ(deliveries_[1].frame, 2);
    EXPECT_NE(deliveries_[1].texture, nullptr);
}

}  // namespace
