// A screen made for the test from the game's real art, drawn headless by the software renderer
// and checked where each piece must show. The frame is also written next to the build for a look.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using testing_support::colorNear;

namespace {

// A picture decoded straight from its file, to know what colour a spot of it has.
class DecodedFile {
public:
    explicit DecodedFile(const std::string& name) {
        std::string full = FileUtils::instance().fullPathForFilename(name);
        if (SDL_Surface* raw = full.empty() ? nullptr : IMG_Load(full.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~DecodedFile() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Color4B at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The texel nearest the frame's centre that is opaque, clearly coloured, and the same as its
// neighbours a few pixels around (so a sample off by a pixel or two still lands on it).
bool solidColourNearCentre(const DecodedFile& sheet, const Rect& r, Vec2& at, Color4B& colour) {
    const int cx = int(r.midX()), cy = int(r.midY());
    const int reach = int(std::min(r.size.width, r.size.height) / 2) - 4;
    for (int radius = 0; radius < reach; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
                Color4B c = sheet.at(cx + dx, cy + dy);
                int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
                if (c.a < 250 || spread < 80) continue;
                bool even = true;
                for (int ny = -3; ny <= 3 && even; ++ny) {
                    for (int nx = -3; nx <= 3 && even; ++nx) {
                        Color4B n = sheet.at(cx + dx + nx, cy + dy + ny);
                        even = n.a >= 250 && std::abs(n.r - c.r) < 20 && std::abs(n.g - c.g) < 20 &&
                               std::abs(n.b - c.b) < 20;
                    }
                }
                if (!even) continue;
                at = Vec2(float(cx + dx), float(cy + dy));
                colour = c;
                return true;
            }
        }
    }
    return false;
}

Color3B scaled(const Color4B& c, float f) {
    return Color3B(uint8_t(c.r * f + 0.5f), uint8_t(c.g * f + 0.5f), uint8_t(c.b * f + 0.5f));
}

// The screen: a theme's background and path, balls of every colour, a label, a dialog over a dim
// backdrop and the tutorial's cover, all from the game's real art, drawn once per test.
class ContentScreenshotTest : public testing_support::SdlRenderFixture {
protected:
    void SetUp() override {
        SdlRenderFixture::SetUp();
        useCanvas(400, 640);  // one frame pixel per two design units
        const char* needed[] = {"Map/bg1.jpg", "Map/way1.png", "ball.plist", "resourse.plist",
                                "shop.plist",  "box.png",      "Shop.csb",   "font/white_font.fnt"};
        for (const char* name : needed) {
            if (!FileUtils::instance().isFileExist(name)) {
                GTEST_SKIP() << "the generated art is missing (" << name << "); build the targets art and sounds first";
            }
        }
        for (const char* sheet : {"ball.plist", "resourse.plist", "shop.plist"}) {
            ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        bg_ = std::make_unique<DecodedFile>("Map/bg1.jpg");
        ASSERT_TRUE(bg_->ok());
        buildScreen();
        drawFrame();
    }

    void buildScreen() {
        Scene* scene = Scene::create();
        Director::instance().runWithScene(scene);

        Sprite* background = Sprite::create("Map/bg1.jpg");
        background->setPosition(400, 640);
        background->setScale(800.0f / float(bg_->width()), 1280.0f / float(bg_->height()));
        scene->addChild(background, -1);

        // The path picture, shrunk into the band above the balls.
        Sprite* path = Sprite::create("Map/way1.png");
        path->setAnchorPoint(Vec2(0, 0));
        path->setPosition(20, 760);
        path->setScale(300.0f / path->getContentSize().width, 100.0f / path->getContentSize().height);
        scene->addChild(path);

        // Balls of every colour, each rotated and scaled, under a parent with unequal axis scales.
        Node* row = Node::create();
        row->setPosition(400, 960);
        row->setScale(1.3f, 0.8f);
        scene->addChild(row);
        for (int colour = 1; colour <= 5; ++colour) {
            Sprite* ball = Sprite::createWithSpriteFrameName("ball" + std::to_string(colour) + "_1.png");
            ASSERT_NE(ball->getSpriteFrame(), nullptr) << colour;
            ball->setPosition(float(colour - 3) * 110.0f, 0);
            ball->setRotation(float(colour) * 37.0f);
            ball->setScale(1.1f);
            row->addChild(ball);
            balls_.push_back(ball);
        }

        label_ = Label::createWithBMFont("font/white_font.fnt", "LEVEL 12");
        label_->setAnchorPoint(Vec2(0.5f, 0.5f));
        label_->setPosition(400, 1180);
        scene->addChild(label_);

        // A dialog over a dark backdrop in the lower part.
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 160), 800, 520);
        scene->addChild(dim, 10);
        shop_ = ui::LayoutReader::createNode("Shop.csb");
        shop_->setScale(0.35f);
        shop_->setPosition(260, 40);
        dim->addChild(shop_);

        // The tutorial's dark cover with a hole in the box's shape.
        Sprite* box = Sprite::create("box.png");
        box->setPosition(600, 640);
        ClippingNode* cover = ClippingNode::create(box);
        cover->setInverted(true);
        cover->setAlphaThreshold(0.5f);
        LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 200), 800, 200);
        dark->setPosition(0, 540);
        cover->addChild(dark);
        scene->addChild(cover, 200);
    }

    // The background's colour under a design point (it is stretched over the whole design area),
    // darkened by `factor` where something dark lies over it.
    Color3B backgroundAt(const Vec2& p, float factor = 1.0f) const {
        int x = std::min(bg_->width() - 1, int(p.x / 800.0f * float(bg_->width())));
        int y = std::min(bg_->height() - 1, int((1280.0f - p.y) / 1280.0f * float(bg_->height())));
        return scaled(bg_->at(x, y), factor);
    }

    std::unique_ptr<DecodedFile> bg_;
    std::vector<Sprite*> balls_;  // the screen owns these
    Label* label_ = nullptr;
    Node* shop_ = nullptr;
};

TEST_F(ContentScreenshotTest, TheFrameIsNotBlankAndTheBackgroundShowsWhereNothingElseIs) {
    savePng(std::string(QUORVEL_BINARY_DIR) + "/content-screenshot.png");
    std::set<uint32_t> colours;
    for (int y = 0; y < frameHeight(); y += 7) {
        for (int x = 0; x < frameWidth(); x += 7) {
            Color3B c = pixelAtFrame(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 50u);
    for (Vec2 p : {Vec2(40, 1250), Vec2(760, 1100), Vec2(760, 800)}) {
        EXPECT_TRUE(colorNear(pixelAt(p), backgroundAt(p), 24)) << p.x << "," << p.y;
    }
}

// Each ball's own colour at its centre: the solid body next to the symbol in the middle of the
// frame, found in the sheet itself and followed through the ball's transform.
TEST_F(ContentScreenshotTest, EachBallShowsItsOwnColourThroughItsTransform) {
    std::set<uint32_t> ballColours;
    for (Sprite* ball : balls_) {
        SpriteFrame* frame = ball->getSpriteFrame();
        ASSERT_FALSE(frame->isRotated()) << "the test reads ball frames stored upright";
        DecodedFile sheet(frame->getTexture()->getPath());
        ASSERT_TRUE(sheet.ok());
        const Rect& r = frame->getRect();
        Vec2 texelAt;
        Color4B texel;
        ASSERT_TRUE(solidColourNearCentre(sheet, r, texelAt, texel)) << ball->getPictureName();
        Vec2 local(texelAt.x - r.minX() + 0.5f, r.size.height - (texelAt.y - r.minY()) - 0.5f);
        EXPECT_TRUE(colorNear(pixelAt(ball->convertToWorldSpace(local)), scaled(texel, 1.0f), 24))
            << ball->getPictureName();
        ballColours.insert(uint32_t(texel.r / 32) << 16 | uint32_t(texel.g / 32) << 8 | uint32_t(texel.b / 32));
    }
    EXPECT_EQ(ballColours.size(), 5u) << "the five balls should differ in colour";
}

TEST_F(ContentScreenshotTest, TheLabelPutsGlyphsOverTheBackground) {
    ASSERT_GT(label_->glyphCount(), 0u);
    Rect labelBox = label_->getBoundingBox();
    int changed = 0;
    for (float x = labelBox.minX(); x < labelBox.maxX(); x += 2) {
        Vec2 p(x, labelBox.midY());
        if (!colorNear(pixelAt(p), backgroundAt(p), 40)) ++changed;
    }
    EXPECT_GT(changed, 5);
}

TEST_F(ContentScreenshotTest, TheBackdropDarkensTheBackgroundAndTheDialogDrawsOverIt) {
    const float dimmed = 95.0f / 255.0f;
    Vec2 besideDialog(30, 500);
    EXPECT_TRUE(colorNear(pixelAt(besideDialog), backgroundAt(besideDialog, dimmed), 12));
    Rect dialogBox = shop_->getBoundingBox();
    int dialogChanged = 0;
    for (float y = dialogBox.minY() + 10; y < std::min(dialogBox.maxY(), 510.0f); y += 20) {
        Vec2 p(dialogBox.midX(), y);
        if (!colorNear(pixelAt(p), backgroundAt(p, dimmed), 20)) ++dialogChanged;
    }
    EXPECT_GT(dialogChanged, 3) << "the dialog layout does not show over the backdrop";
}

TEST_F(ContentScreenshotTest, TheTutorialCoverIsDarkBesideTheBoxAndOpenInIt) {
    Vec2 onCover(100, 640), inHole(600, 640);
    EXPECT_TRUE(colorNear(pixelAt(onCover), backgroundAt(onCover, 55.0f / 255.0f), 12));
    EXPECT_TRUE(colorNear(pixelAt(inHole), backgroundAt(inHole), 24));
}

}  // namespace
