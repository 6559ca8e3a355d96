// Small pictures drawn turned or scaled come from kept turned pictures on the software renderer:
// the frame must look as it does when each is filled afresh, within a step's turn and a pixel's
// place, and the pictures that must not be kept (large, sheared) must come out exactly the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/sdl2/SdlRenderer.h"
#include "engine/render/sdl2/TurnedPictures.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// How far two frames are apart: the share of pixels whose largest channel differs by more than
// a small amount, and the largest difference of all.
struct Difference {
    double shareOver = 0;
    int largest = 0;
};

Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int over) {
    Difference d;
    if (a.size() != b.size() || a.empty()) return Difference{1.0, 255};
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(
                most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
        if (most > over) ++count;
        d.largest = std::max(d.largest, most);
    }
    d.shareOver = static_cast<double>(count) / static_cast<double>(a.size());
    return d;
}

class SdlTurnedPicturesTest : public testing_support::SdlRenderFixture {
protected:
    void SetUp() override {
        SdlRenderFixture::SetUp();
        useCanvas(540, 864);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("ball.plist"));
        // A backdrop the balls blend over, so that the edges show every difference.
        LayerColor* backdrop = LayerColor::create(Color4B(40, 90, 60, 255), 800, 1280);
        scene_->addChild(backdrop);
    }
    SdlRenderer& renderer() { return canvas_->renderer(); }

    // The frame drawn with the turned pictures off, then on once every picture is made (a
    // frame makes only so many), then once more from the kept pictures alone.
    void drawBothWays(std::vector<uint32_t>& off, std::vector<uint32_t>& on, std::vector<uint32_t>& onAgain) {
        renderer().setTurnedPictures(false);
        drawFrame();
        off = framePixels();
        renderer().setTurnedPictures(true);
        for (int frame = 0; frame < 4; ++frame) drawFrame();
        on = framePixels();
        drawFrame();
        onAgain = framePixels();
    }

    Sprite* addBall(const std::string& frame, float x, float y, float degrees, float scale) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        EXPECT_NE(sprite, nullptr) << frame;
        if (!sprite) return nullptr;
        sprite->setPosition(x, y);
        sprite->setRotation(degrees);
        sprite->setScale(scale);
        scene_->addChild(sprite);
        return sprite;
    }

    Scene* scene_ = nullptr;
};

TEST_F(SdlTurnedPicturesTest, BallsAtEveryTurnLookAsWhenFilledAfresh) {
    // Balls and their shadows at many angles, sizes and places that fall between pixels, some
    // faded, tinted or mirrored, as the chain and the shooter show them.
    int n = 0;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column, ++n) {
            const float x = 60.0f + static_cast<float>(column) * 95.3f, y = 90.0f + static_cast<float>(row) * 117.7f;
            const float degrees = static_cast<float>(n) * 37.3f;
            const float scale = 0.6f + 0.05f * static_cast<float>(n % 7);
            Sprite* shadow = addBall("ball_shadow.png", x - 5, y - 5, 0, scale);
            Sprite* ball = addBall("ball" + std::to_string(1 + n % 6) + "_1.png", x, y, degrees, scale);
            if (!shadow || !ball) return;
            if (n % 9 == 4) ball->setOpacity(150);
            if (n % 11 == 5) ball->setColor(Color3B(255, 200, 120));
            if (n % 13 == 6) ball->setScaleX(-scale);
        }
    }
    std::vector<uint32_t> off, on, onAgain;
    drawBothWays(off, on, onAgain);
    EXPECT_GT(renderer().turnedPicturesKept(), 60u) << "the balls were not drawn from turned pictures";
    EXPECT_EQ(compare(onAgain, on, 0).largest, 0) << "frames drawn from the same kept pictures differ";
    // Inside the balls the pixels agree; only edge pixels move, by the rounding of the angle to
    // a step and of the place to a whole pixel.
    const Difference d = compare(off, on, 48);
    EXPECT_LT(d.shareOver, 0.03) << "largest difference " << d.largest;
    EXPECT_LT(compare(off, on, 8).shareOver, 0.08);
}

TEST_F(SdlTurnedPicturesTest, AWideBarIsKeptByItsAreaAndLooksAsWhenScaledAfresh) {
    // A bar across much of the frame but thin (a HUD's bar) is small in area: kept, and the
    // same but for its edges' place, within a pixel.
    Sprite* bar = addBall("ball3_1.png", 270, 500, 0, 1.0f);
    ASSERT_NE(bar, nullptr);
    bar->setScale(5.3f, 0.55f);
    std::vector<uint32_t> off, on, onAgain;
    drawBothWays(off, on, onAgain);
    EXPECT_EQ(renderer().turnedPicturesKept(), 1u);
    EXPECT_LT(compare(off, on, 48).shareOver, 0.003);
}

TEST_F(SdlTurnedPicturesTest, KeptPicturesStayInsideTheFrameArea) {
    // The frame drawn in an area with bars around it (a window of another shape): balls and
    // shadows across its edges are cut at them, as SDL's own drawing is.
    const int left = 30, top = 40, width = 480, height = 780;
    renderer().setFrameArea(left, top, width, height);
    for (int n = 0; n < 12; ++n) {
        const float x = n % 2 ? 12.0f : 790.0f, y = 60.0f + static_cast<float>(n) * 110.0f;
        addBall("ball_shadow.png", x - 5, y - 5, 0, 0.8f);
        addBall("ball" + std::to_string(1 + n % 5) + "_1.png", x, y, static_cast<float>(n) * 29.0f, 0.8f);
    }
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    EXPECT_GT(renderer().turnedPicturesKept(), 10u);
    int inBars = 0;
    for (int y = 0; y < frameHeight(); ++y)
        for (int x = 0; x < frameWidth(); ++x) {
            const bool inArea = x >= left && y >= top && x < left + width && y < top + height;
            if (!inArea && (framePixels()[static_cast<std::size_t>(y * frameWidth() + x)] & 0xffffffu) != 0) ++inBars;
        }
    EXPECT_EQ(inBars, 0);
    renderer().setFrameArea(0, 0, 0, 0);
}

TEST_F(SdlTurnedPicturesTest, LargeAndShearedPicturesAreDrawnAsBefore) {
    // Larger than a turned picture is kept for, and a turned ball under a parent scaled
    // unevenly (a parallelogram on the frame): both are filled as before, to the pixel.
    addBall("ball1_1.png", 270, 400, 33, 4.0f);
    Node* squashed = Node::create();
    squashed->setPosition(270, 1000);
    squashed->setScale(1.6f, 0.7f);
    scene_->addChild(squashed);
    Sprite* sheared = Sprite::createWithSpriteFrameName("ball2_1.png");
    ASSERT_NE(sheared, nullptr);
    sheared->setRotation(30);
    squashed->addChild(sheared);
    std::vector<uint32_t> off, on, onAgain;
    drawBothWays(off, on, onAgain);
    EXPECT_EQ(renderer().turnedPicturesKept(), 0u);
    EXPECT_EQ(compare(off, on, 0).largest, 0);
}

TEST(TurnedPicturesSteps, TheRimMovesAtMostHalfAPixelBetweenSteps) {
    for (float diagonal : {4.0f, 30.0f, 62.0f, 85.0f, 160.0f, 226.0f}) {
        const int steps = TurnedPictures::stepsFor(diagonal);
        // Half a step's turn at the rim, half the diagonal out.
        const float moved = diagonal / 2 * 3.14159265f / static_cast<float>(steps);
        EXPECT_LE(moved, 0.5f) << "diagonal " << diagonal << ": " << steps << " steps";
        EXPECT_GE(steps, 16);
    }
}

}  // namespace
