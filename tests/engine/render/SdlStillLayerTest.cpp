// Still layers on the SDL renderer: a run of them drawn first is kept as a picture and shown
// again while unchanged, and every frame is the same to the pixel as with the cache off,
// whatever changes (a move, a tint, a fade, a new frame mapping, a layer no longer first).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/sdl2/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"

using namespace engine;

namespace {

class SdlStillLayerTest : public testing_support::SdlRenderFixture {
protected:
    void SetUp() override {
        SdlRenderFixture::SetUp();
        useCanvas(540, 960);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        // A board: a scaled picture with soft colours, and a half-transparent path over it.
        const std::string board = tempDir() + "/board.png";
        ASSERT_TRUE(writePicture(board, 40, 64, [](int x, int y) {
            return Color4B(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 4),
                           static_cast<uint8_t>((x * y) % 255), 255);
        }));
        const std::string path = tempDir() + "/path.png";
        ASSERT_TRUE(writePicture(path, 32, 32, [](int x, int y) {
            return Color4B(200, 180, 90, static_cast<uint8_t>((x + y) % 2 ? 150 : 255 - x * 7));
        }));
        background_ = Sprite::create(board);
        background_->setPosition(400, 640);
        background_->setScale(20.0f);
        background_->setStill(true);
        scene_->addChild(background_);
        pathPicture_ = Sprite::create(path);
        pathPicture_->setPosition(380, 700);
        pathPicture_->setScale(12.5f);
        pathPicture_->setRotation(17);  // drawn as triangles, in pieces
        pathPicture_->setStill(true);
        scene_->addChild(pathPicture_);
        mover_ = LayerColor::create(Color4B(255, 40, 40, 180), 120, 120);
        scene_->addChild(mover_);
    }

    SdlRenderer& renderer() { return canvas_->renderer(); }

    // The frame with the cache off and on; the cached one drawn last, so the counters are its.
    std::vector<uint32_t> frameWithCache(bool on) {
        renderer().setStillLayerCache(on);
        drawFrame();
        return framePixels();
    }
    void expectSameAsUncached(const char* what) {
        const std::vector<uint32_t> cached = frameWithCache(true);
        const int hits = renderer().stillHitsThisFrame(), redraws = renderer().stillRedrawsThisFrame();
        const std::vector<uint32_t> plain = frameWithCache(false);
        renderer().setStillLayerCache(true);
        EXPECT_EQ(cached, plain) << what;
        lastHits_ = hits;
        lastRedraws_ = redraws;
    }

    Scene* scene_ = nullptr;
    Sprite* background_ = nullptr;
    Sprite* pathPicture_ = nullptr;
    LayerColor* mover_ = nullptr;
    int lastHits_ = 0, lastRedraws_ = 0;
};

TEST_F(SdlStillLayerTest, KeptPictureIsShownWhileNothingChangesAndEqualsTheDrawnFrame) {
    renderer().setStillLayerCache(true);
    drawFrame();
    EXPECT_EQ(renderer().stillRedrawsThisFrame(), 1);  // the run is drawn into its picture once
    EXPECT_EQ(renderer().stillHitsThisFrame(), 0);
    const std::vector<uint32_t> first = framePixels();
    for (int frame = 0; frame < 3; ++frame) {
        mover_->setPosition(40.0f * frame, 30.0f * frame);  // only what is not still moves
        drawFrame();
        EXPECT_EQ(renderer().stillHitsThisFrame(), 1) << "frame " << frame;
        EXPECT_EQ(renderer().stillRedrawsThisFrame(), 0) << "frame " << frame;
        // The two layers' run costs one call: the picture's copy.
        const std::vector<uint32_t> cached = framePixels();
        renderer().setStillLayerCache(false);
        drawFrame();
        EXPECT_EQ(cached, framePixels()) << "frame " << frame;
        renderer().setStillLayerCache(true);
    }
    mover_->setPosition(0, 0);
    drawFrame();
    EXPECT_EQ(first, framePixels());
}

TEST_F(SdlStillLayerTest, EveryChangeOfAStillLayerShowsAtOnceAndMatchesTheDrawnFrame) {
    renderer().setStillLayerCache(true);
    drawFrame();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved", [&] { pathPicture_->setPosition(420, 600); }},
        {"tinted", [&] { background_->setColor(Color3B(255, 128, 60)); }},
        {"faded", [&] { pathPicture_->setOpacity(90); }},
        {"its parent faded", [&] { scene_->setOpacity(200); }},
        {"hidden", [&] { pathPicture_->setVisible(false); }},
        {"a child added",
         [&] {
             LayerColor* spot = LayerColor::create(Color4B(0, 0, 255, 255), 50, 50);
             background_->addChild(spot);
         }},
        {"a new frame mapping",
         [&] {
             Director::instance().getView()->setFrameSize(Size(540, 900));  // the canvas stays 540 x 960
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        expectSameAsUncached(c.what);
        EXPECT_EQ(lastRedraws_, 1) << c.what;
        // And the next frame, unchanged, comes from the picture.
        expectSameAsUncached(c.what);
        EXPECT_EQ(lastHits_, 1) << c.what;
        EXPECT_EQ(lastRedraws_, 0) << c.what;
    }
}

TEST_F(SdlStillLayerTest, AStillLayerOverWhatIsDrawnBeforeItIsDrawnAsUsual) {
    // Something moving below the still layers: blending a kept picture over it would not give
    // the same pixels, so the layers are drawn each frame.
    mover_->setLocalZOrder(-1);
    expectSameAsUncached("still layers over a moving one");
    EXPECT_EQ(lastHits_, 0);
    EXPECT_EQ(lastRedraws_, 0);
    // A moving node between two still ones cuts the run: the first is kept, the second drawn.
    mover_->setLocalZOrder(0);
    RefPtr<Sprite> path(pathPicture_);
    pathPicture_->removeFromParentAndCleanup(false);
    scene_->addChild(pathPicture_);  // now after the mover
    expectSameAsUncached("a moving layer between two still ones");
    EXPECT_EQ(lastRedraws_, 1);
    expectSameAsUncached("a moving layer between two still ones");
    EXPECT_EQ(lastHits_, 1);
}

TEST_F(SdlStillLayerTest, AKeptPictureFirstInTheFrameLeavesTheBarsAroundASmallerAreaBlack) {
    // A frame that starts with a kept picture over the whole output is not cleared first; one
    // whose area leaves bars must still be, or the bars would keep what the last frame drew.
    drawFrame();
    drawFrame();
    const int left = 20, top = 30, width = 500, height = 900;
    renderer().setFrameArea(left, top, width, height);
    drawFrame();
    drawFrame();
    EXPECT_EQ(renderer().stillHitsThisFrame(), 1);
    int notBlack = 0;
    for (int y = 0; y < frameHeight(); ++y)
        for (int x = 0; x < frameWidth(); ++x) {
            const bool inArea = x >= left && y >= top && x < left + width && y < top + height;
            const uint32_t pixel = framePixels()[static_cast<std::size_t>(y * frameWidth() + x)];
            if (!inArea && pixel != 0xff000000u) ++notBlack;
        }
    EXPECT_EQ(notBlack, 0);
    renderer().setFrameArea(0, 0, 0, 0);
}

}  // namespace
