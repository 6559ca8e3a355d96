// Pictures found through a relative search folder (the program's --resources t/r7): the name is
// looked up on the search path once, and the file found is read where it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

class TextureRelativeFolder : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TextureCache::instance().removeAllTextures();
        // Work from the folder above the data, naming the data folder relatively.
        const std::filesystem::path data(QUORVEL_RESOURCES_DIR);
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(data.parent_path());
        FileUtils::instance().setSearchPaths({data.filename().string()});
    }
    void TearDown() override {
        std::filesystem::current_path(saved_);
        TextureCache::instance().removeAllTextures();
        GameFixture::TearDown();
    }
    std::filesystem::path saved_;
};

TEST_F(TextureRelativeFolder, PicturesLoadAtOnceAndInTheBackground) {
    const Texture* now = TextureCache::instance().addImage("ball.png");
    ASSERT_NE(now, nullptr);
    EXPECT_GT(now->getPixelSize().width, 0.0f);

    Director::instance().runWithScene(Scene::create());
    Texture* later = nullptr;
    bool called = false;
    TextureCache::instance().addImageAsync("Map/bg1.jpg", [&](Texture* t) {
        later = t;
        called = true;
    });
    for (int i = 0; i < 3 && !called; ++i) stepFrames(1);
    ASSERT_TRUE(called);
    EXPECT_NE(later, nullptr) << "a JPEG under a relative folder is lost";
}

}  // namespace
