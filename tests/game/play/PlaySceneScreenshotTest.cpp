// A real level in play, drawn with the software renderer: set QUORVEL_PLAY_SCREENSHOT to a PNG
// path to keep the picture and look at it.
#ifdef QUORVEL_HAVE_SDL

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/sdl2/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "level/XmlUtil.h"
#include "play/PlayScene.h"
#include "support/GameFixture.h"

using namespace engine;

class PlaySceneScreenshotTest : public testing_support::GameFixture {};

TEST_F(PlaySceneScreenshotTest, ALevelInPlayDrawsItsBoardChainShooterAndDisplay) {
    for (const char* sheet : {"ball", "level", "pic", "electric", "changecolor", "resourse", "play"})
        SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    std::string info;
    XmlUtil::LevelInfoStr(1, info);
    Scene* scene = PlayScene::createScene(0, info);
    ASSERT_NE(scene, nullptr);
    Director::instance().runWithScene(scene);
    auto* play = dynamic_cast<PlayScene*>(scene->getChildren().front());
    ASSERT_NE(play, nullptr);
    const Size size = Director::instance().getFrameSize();
    std::unique_ptr<OffscreenCanvas> canvas =
        OffscreenCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!canvas) GTEST_SKIP() << "no software renderer here";
    const char* keep = std::getenv("QUORVEL_PLAY_SCREENSHOT");
    const std::string path = keep ? keep : tempDir() + "/level1.png";
    auto shoot = [&](const std::string& file) {
        Renderer* before = Director::instance().getRenderer();
        Director::instance().setRenderer(&canvas->renderer());
        Director::instance().drawScene();
        Director::instance().setRenderer(before);
        EXPECT_TRUE(canvas->renderer().savePng(file)) << file;
    };
    // Banner (kept as a second picture), intro, then a few shots at the chain's head part.
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 90) shoot(path + ".banner.png");
        if (frame > 300 && frame % 60 == 0 && play->getBalls().size() > 3) {
            const Vec2 at = play->getFlog()->getPosition();
            const Vec2 target = play->getBalls()[2]->getPosition();
            tap(play->convertToWorldSpace(at + (target - at) * 0.5f));
        }
        stepFrames(1);
    }
    EXPECT_FALSE(play->getBalls().empty());

    shoot(path);

    // The board kept as a picture (its picture, path and hole are still layers) gives the same
    // pixels as the board drawn afresh.
    auto frame = [&](bool cache) {
        canvas->renderer().setStillLayerCache(cache);
        shoot(tempDir() + "/again.png");
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(canvas->renderer().readPixels(pixels, width, height));
        return pixels;
    };
    const std::vector<uint32_t> cached = frame(true);
    EXPECT_EQ(canvas->renderer().stillHitsThisFrame(), 1);
    EXPECT_EQ(cached, frame(false));

    // The large pictures drawn scaled over the chain (the board's frame, the display's bars) kept
    // already scaled give the same pixels as scaled afresh; kept only once drawn the same twice.
    canvas->renderer().setStillLayerCache(true);
    canvas->renderer().setStretchedPictures(false);
    EXPECT_EQ(canvas->renderer().stretchedPicturesKept(), 0u);
    const std::vector<uint32_t> scaledEachTime = frame(true);
    canvas->renderer().setStretchedPictures(true);
    EXPECT_EQ(frame(true), scaledEachTime);  // seen once: not kept yet
    EXPECT_EQ(canvas->renderer().stretchedPicturesKept(), 0u);
    EXPECT_EQ(frame(true), scaledEachTime);  // the same again: scaled into kept pictures
    EXPECT_GT(canvas->renderer().stretchedPicturesKept(), 0u);
    EXPECT_EQ(frame(true), scaledEachTime);  // shown from them
}

#endif
