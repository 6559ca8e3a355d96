// The SDL renderer on shapes the test draws itself: transforms, pictures, opacity and tint, and
// the stencil, read back pixel by pixel from the software canvas.
#include <gtest/gtest.h>

#include <fstream>

#include "SdlRenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using testing_support::colorNear;

namespace {

const Color3B kBlack(0, 0, 0);
const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);
const Color3B kBlue(0, 0, 255);

class SdlRendererTest : public testing_support::SdlRenderFixture {
protected:
    void SetUp() override {
        SdlRenderFixture::SetUp();
        useCanvas(400, 640);  // half the design size: one frame pixel per two design units
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }
    // A picture file in the test's folder; quadrants red, green / blue, white (top row first).
    std::string quadrantPicture() {
        std::string path = tempDir() + "/quadrants.png";
        EXPECT_TRUE(writePicture(path, 8, 8, [](int x, int y) {
            if (y < 4) return x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
            return x < 4 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
        }));
        return path;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SdlRendererTest, RotatedQuadUnderANonUniformlyScaledParentIsAParallelogram) {
    Node* parent = Node::create();
    parent->setPosition(400, 640);
    parent->setScale(2.0f, 0.5f);
    scene_->addChild(parent);
    LayerColor* bar = LayerColor::create(Color4B(255, 0, 0, 255), 120, 40);
    bar->setRotation(30);
    parent->addChild(bar);
    drawFrame();

    const AffineTransform toWorld = bar->nodeToWorldTransform();
    // Inside the bar's own rectangle, away from its edges.
    for (float u : {0.1f, 0.5f, 0.9f}) {
        for (float v : {0.2f, 0.5f, 0.8f}) {
            Vec2 p = toWorld.apply(Vec2(120 * u, 40 * v));
            EXPECT_TRUE(colorNear(pixelAt(p), kRed, 0)) << "local " << u << "," << v;
        }
    }
    // Just outside each side, and the corners of the world box that a rectangle drawn without
    // the shear would fill.
    const Vec2 outside[] = {{-12, 20}, {132, 20}, {60, -12}, {60, 52}};
    for (const Vec2& local : outside) {
        EXPECT_TRUE(colorNear(pixelAt(toWorld.apply(local)), kBlack, 0)) << "local " << local.x << "," << local.y;
    }
    Vec2 c0 = toWorld.apply(Vec2(0, 0)), c2 = toWorld.apply(Vec2(120, 40));
    Vec2 c1 = toWorld.apply(Vec2(120, 0)), c3 = toWorld.apply(Vec2(0, 40));
    float minX = std::min({c0.x, c1.x, c2.x, c3.x}), maxX = std::max({c0.x, c1.x, c2.x, c3.x});
    float minY = std::min({c0.y, c1.y, c2.y, c3.y}), maxY = std::max({c0.y, c1.y, c2.y, c3.y});
    EXPECT_TRUE(colorNear(pixelAt(Vec2(minX + 4, maxY - 4)), kBlack, 0));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(maxX - 4, minY + 4)), kBlack, 0));
}

TEST_F(SdlRendererTest, PictureKeepsItsOrientation) {
    Sprite* sprite = Sprite::create(quadrantPicture());
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    sprite->setScale(50);  // 8 pixels -> 400 design units, centred
    sprite->setPosition(400, 640);
    scene_->addChild(sprite);
    drawFrame();
    // Design y runs up: the picture's top row is at the larger y.
    EXPECT_TRUE(colorNear(pixelAt(Vec2(300, 740)), kRed, 8));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(500, 740)), kGreen, 8));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(300, 540)), kBlue, 8));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(500, 540)), Color3B(255, 255, 255), 8));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(400, 900)), kBlack, 0));
}

TEST_F(SdlRendererTest, OpacityAndTintMultiplyTheColourOverBlack) {
    struct Case {
        uint8_t opacity;
        Color3B tint;
        Color3B expected;
    };
    const Case cases[] = {
        {255, Color3B(255, 255, 255), Color3B(255, 255, 255)},
        {128, Color3B(255, 255, 255), Color3B(128, 128, 128)},
        {0, Color3B(255, 255, 255), kBlack},
        {255, Color3B(255, 0, 0), kRed},
        {128, Color3B(0, 255, 0), Color3B(0, 128, 0)},
    };
    std::string white = tempDir() + "/white.png";
    ASSERT_TRUE(writePicture(white, 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); }));
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        // Solid colour (no picture) and a picture, side by side.
        LayerColor* solid = LayerColor::create(Color4B(c.tint.r, c.tint.g, c.tint.b, c.opacity), 200, 200);
        solid->setPosition(100, 540);
        scene_->addChild(solid);
        Sprite* sprite = Sprite::create(white);
        sprite->setScale(50);
        sprite->setPosition(600, 640);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        scene_->addChild(sprite);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(Vec2(200, 640)), c.expected, 2)) << "solid, opacity " << int(c.opacity);
        EXPECT_TRUE(colorNear(pixelAt(Vec2(600, 640)), c.expected, 2)) << "picture, opacity " << int(c.opacity);
    }
}

TEST_F(SdlRendererTest, DrawOrderFollowsZOrder) {
    LayerColor* top = LayerColor::create(Color4B(0, 255, 0, 255), 200, 200);
    LayerColor* bottom = LayerColor::create(Color4B(255, 0, 0, 255), 400, 400);
    top->setPosition(300, 540);
    bottom->setPosition(200, 440);
    scene_->addChild(top, 2);
    scene_->addChild(bottom, 1);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(Vec2(400, 640)), kGreen, 0));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(250, 490)), kRed, 0));
}

// A blue backdrop, then a clipping node whose stencil is a 200 x 200 square in the middle and
// whose content is a full-screen layer.
TEST_F(SdlRendererTest, StencilShowsContentInsideOrOutsideTheShape) {
    struct Case {
        bool inverted;
        Color4B content;
        Color3B inside, outside;
    };
    const Case cases[] = {
        {false, Color4B(0, 255, 0, 255), kGreen, kBlue},
        {true, Color4B(0, 255, 0, 255), kBlue, kGreen},
        // A dim cover over the backdrop with a hole: blending inside the clip stays exact.
        {true, Color4B(0, 0, 0, 128), kBlue, Color3B(0, 0, 127)},
        {false, Color4B(255, 255, 255, 128), Color3B(128, 128, 255), kBlue},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        scene_->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        LayerColor* shape = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
        shape->setPosition(300, 540);
        ClippingNode* clip = ClippingNode::create(shape);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create(c.content));
        scene_->addChild(clip);
        // Something drawn after the clipping node is not clipped.
        LayerColor* after = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
        after->setPosition(380, 620);
        scene_->addChild(after);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(Vec2(320, 560)), c.inside, 2)) << "inverted " << c.inverted;
        EXPECT_TRUE(colorNear(pixelAt(Vec2(100, 100)), c.outside, 2)) << "inverted " << c.inverted;
        EXPECT_TRUE(colorNear(pixelAt(Vec2(400, 640)), kRed, 0)) << "inverted " << c.inverted;
    }
}

TEST_F(SdlRendererTest, StencilShapeFollowsPictureAlphaAboveTheThreshold) {
    // Left half opaque, right half faint: only the left half marks at threshold 0.5.
    std::string half = tempDir() + "/half.png";
    ASSERT_TRUE(writePicture(
        half, 8, 8, [](int x, int) { return x < 4 ? Color4B(255, 255, 255, 255) : Color4B(255, 255, 255, 60); }));
    Sprite* shape = Sprite::create(half);
    shape->setScale(50);
    shape->setPosition(400, 640);
    ClippingNode* clip = ClippingNode::create(shape);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    scene_->addChild(clip);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(Vec2(300, 640)), kGreen, 0));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(500, 640)), kBlack, 0));
    EXPECT_TRUE(colorNear(pixelAt(Vec2(100, 640)), kBlack, 0));
}

TEST_F(SdlRendererTest, UndecodablePictureDrawsNothingAndIsLoggedOnce) {
    std::string path = tempDir() + "/broken.png";
    std::ofstream(path) << "not a picture";
    RefPtr<Texture> texture = Texture::create("broken.png", path, Size(8, 8));
    Renderer& renderer = canvas_->renderer();
    for (int frame = 0; frame < 2; ++frame) {
        renderer.beginFrame();
        renderer.drawQuad(texture.get(), Rect(0, 0, 800, 1280), Rect(0, 0, 1, 1), false, AffineTransform::identity(),
                          Color4B(255, 255, 255, 255));
        renderer.endFrame();
    }
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(canvas_->renderer().readPixels(pixels, w, h));
    EXPECT_EQ(pixels[static_cast<std::size_t>(w * h / 2)] & 0xFFFFFFu, 0u);
    int mentions = 0;
    for (const std::string& line : logLines()) mentions += line.find("broken.png") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(SdlRendererTest, FrameFollowsTheCoverPolicyOnAWideWindow) {
    // 800 x 640: the cover scale is the larger ratio, 1 (by width), so 320 design units are cut
    // off at the top and at the bottom and design y 640 lands on the frame's middle row.
    useCanvas(800, 640);
    LayerColor* band = LayerColor::create(Color4B(255, 0, 0, 255), 800, 20);
    band->setPosition(0, 630);
    scene_->addChild(band);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAtFrame(400, 320), kRed, 0));
    EXPECT_TRUE(colorNear(pixelAtFrame(400, 300), kBlack, 0));
    EXPECT_TRUE(colorNear(pixelAtFrame(5, 320), kRed, 0));
    EXPECT_TRUE(colorNear(pixelAtFrame(795, 320), kRed, 0));
}

}  // namespace
