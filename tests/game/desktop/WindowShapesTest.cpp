// The game in windows of several shapes, as the desktop program shows it: started the way the
// program starts it (the loading scene, then the screen --scene asks for), drawn by the software
// renderer into a picture of the window's size, and checked by where the buttons land in the
// window. Also a resize with a dialog open, and a click through the area onto a button.
#ifdef QUORVEL_HAVE_SDL

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/SceneLauncher.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/sdl2/OffscreenCanvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/GameViewport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

struct Window {
    int width, height;
};
// A 9:16 phone window (used whole), wider than 3:4, square, landscape, narrower than 9:19.5.
constexpr Window kWindows[] = {{540, 960}, {1200, 1000}, {960, 960}, {1000, 700}, {400, 1000}};

struct Screen {
    const char* scene;
    int level;
    int frames;
    // Paths of the screen's buttons: names searched below the previous match, ".." its parent.
    std::vector<const char*> buttons;
};
const Screen kScreens[] = {
    {"menu",
     0,
     200,
     {"Panel_1/Button_1", "logo/../Button_2", "logo/../Button_2_Copy_0", "logo/../Button_6", "logo/../Button_2_Copy_1",
      "logo/../Button_2_Copy"}},
    {"map",
     0,
     100,
     {"map_edge/../Button_1", "map_edge/../Button_2", "map_edge/../Button_3", "map_edge/../Button_4",
      "gold_icon/../Button_1", "gold_icon/../Button_2"}},
    {"revive", 6, 500, {"FuhuoLayer/Button_8", "FuhuoLayer/Button_7"}},
    {"fail", 1, 600, {"GameFailLayer/retry", "GameFailLayer/close"}},
};

std::string named(const Window& w) { return std::to_string(w.width) + "x" + std::to_string(w.height); }

// A rectangle in window pixels (y down).
struct PixelRect {
    float left, top, right, bottom;
};

class WindowShapesTest : public testing_support::GameFixture {
protected:
    // Starts the game in a window of this size, steered to the screen as --scene does.
    void start(const Window& window, const Screen& screen) {
        viewport = std::make_unique<GameViewport>(window.width, window.height);
        const GameViewport::Area& a = viewport->area();
        setFrameSize(static_cast<float>(a.width), static_cast<float>(a.height));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        SceneLauncher::Options options;
        options.scene = screen.scene;
        options.level = screen.level;
        launcher = std::make_unique<SceneLauncher>(options);
        launcher->install();
        stepFrames(screen.frames);
    }
    void TearDown() override {
        Director::instance().reset();
        launcher.reset();
        GameFixture::TearDown();
    }

    Node* resolve(const std::string& path) const {
        Node* at = runningScene();
        std::stringstream parts(path);
        for (std::string name; at && std::getline(parts, name, '/');)
            at = name == ".." ? at->getParent() : at->findDescendant(name);
        return at;
    }
    PixelRect inWindow(const Node* node) const {
        const Size size = node->getContentSize();
        const Vec2 a = viewport->designToWindow(node->convertToWorldSpace(Vec2(0, 0)));
        const Vec2 b = viewport->designToWindow(node->convertToWorldSpace(Vec2(size.width, size.height)));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // The frame as the window shows it, one 0xAARRGGBB word per pixel.
    std::vector<uint32_t> draw() {
        auto canvas = OffscreenCanvas::create(viewport->windowWidth(), viewport->windowHeight());
        if (!canvas) return {};
        const GameViewport::Area& a = viewport->area();
        canvas->renderer().setFrameArea(a.x, a.y, a.width, a.height);
        Renderer* before = Director::instance().getRenderer();
        Director::instance().setRenderer(&canvas->renderer());
        Director::instance().drawScene();
        Director::instance().setRenderer(before);
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        canvas->renderer().readPixels(pixels, w, h);
        return pixels;
    }
    uint32_t rgb(const std::vector<uint32_t>& pixels, float x, float y) const {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        return pixels[static_cast<std::size_t>(iy) * static_cast<std::size_t>(viewport->windowWidth()) +
                      static_cast<std::size_t>(ix)] &
               0xFFFFFFu;
    }

    AppDelegate app;
    std::unique_ptr<SceneLauncher> launcher;
    std::unique_ptr<GameViewport> viewport;
};

TEST(GameViewport, TheAreaIsTheWindowInTheRangeAndTheNearestShapeOutsideIt) {
    struct Case {
        Window window;
        GameViewport::Area area;
    } cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // 9:16, in the range: the whole window
        {{768, 1024}, {0, 0, 768, 1024}},     // 3:4, the wide end
        {{720, 1560}, {0, 0, 720, 1560}},     // 9:19.5, the narrow end
        {{1200, 1000}, {225, 0, 750, 1000}},  // wider: 3:4 at full height, centred
        {{1000, 700}, {237, 0, 525, 700}},    // landscape
        {{960, 960}, {120, 0, 720, 960}},     // square
        {{400, 1000}, {0, 66, 400, 867}},     // narrower: 9:19.5 at full width, centred
    };
    for (const Case& c : cases) {
        const GameViewport::Area got = GameViewport(c.window.width, c.window.height).area();
        EXPECT_EQ(got.x, c.area.x) << named(c.window);
        EXPECT_EQ(got.y, c.area.y) << named(c.window);
        EXPECT_EQ(got.width, c.area.width) << named(c.window);
        EXPECT_EQ(got.height, c.area.height) << named(c.window);
    }
    // A press counts only on the game, not on the bars.
    const GameViewport wide(1200, 1000);
    EXPECT_TRUE(wide.contains(225, 0));
    EXPECT_TRUE(wide.contains(974.5f, 999.5f));
    EXPECT_FALSE(wide.contains(224.5f, 500));
    EXPECT_FALSE(wide.contains(975, 500));
    // The shape stays that of the starting window: 540x960 resized to 1200x1000 is 9:16 at
    // full height, not 3:4.
    GameViewport resized(540, 960);
    resized.setWindowSize(1200, 1000);
    EXPECT_EQ(resized.area().width, 563);
    EXPECT_EQ(resized.area().x, 318);
}

TEST_F(WindowShapesTest, EveryButtonOfTheMenuMapReviveAndFailIsWholeInsideTheWindow) {
    for (const Screen& screen : kScreens) {
        for (const Window& window : kWindows) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + named(window));
            start(window, screen);
            const std::vector<uint32_t> pixels = draw();
            ASSERT_FALSE(pixels.empty()) << "no software renderer";
            const GameViewport::Area& a = viewport->area();
            for (const char* path : screen.buttons) {
                const Node* button = resolve(path);
                ASSERT_NE(button, nullptr) << path;
                const PixelRect r = inWindow(button);
                // Whole inside the game's area, which is inside the window.
                EXPECT_GE(r.left, a.x - 1.0f) << path;
                EXPECT_GE(r.top, a.y - 1.0f) << path;
                EXPECT_LE(r.right, a.x + a.width + 1.0f) << path;
                EXPECT_LE(r.bottom, a.y + a.height + 1.0f) << path;
                // And drawn there: the bars are black, a button is not.
                EXPECT_NE(rgb(pixels, (r.left + r.right) / 2, (r.top + r.bottom) / 2), 0u) << path;
            }
            // Around an area narrower or shorter than the window: black bars.
            if (a.x > 0) {
                EXPECT_EQ(rgb(pixels, 0, a.height / 2.0f), 0u);
                EXPECT_EQ(rgb(pixels, static_cast<float>(window.width - 1), a.height / 2.0f), 0u);
            }
            if (a.y > 0) {
                EXPECT_EQ(rgb(pixels, window.width / 2.0f, 0), 0u);
                EXPECT_EQ(rgb(pixels, window.width / 2.0f, static_cast<float>(window.height - 1)), 0u);
            }
            Director::instance().reset();
            launcher.reset();
        }
    }
}

TEST_F(WindowShapesTest, ResizingWithTheReviveOfferOpenKeepsItWholeAndInPlace) {
    start({1200, 1000}, kScreens[2]);
    const Node* revive = resolve("FuhuoLayer/Button_8");
    const Node* giveUp = resolve("FuhuoLayer/Button_7");
    ASSERT_NE(revive, nullptr);
    ASSERT_NE(giveUp, nullptr);
    const PixelRect wide = inWindow(giveUp);
    for (const Window& window : {Window{540, 960}, Window{400, 1000}, Window{1600, 500}, Window{1200, 1000}}) {
        SCOPED_TRACE(named(window));
        viewport->setWindowSize(window.width, window.height);
        viewport->applyToView();
        stepFrames(5);
        const GameViewport::Area& a = viewport->area();
        for (const Node* button : {revive, giveUp}) {
            const PixelRect r = inWindow(button);
            EXPECT_GE(r.left, a.x - 1.0f);
            EXPECT_GE(r.top, a.y - 1.0f);
            EXPECT_LE(r.right, a.x + a.width + 1.0f);
            EXPECT_LE(r.bottom, a.y + a.height + 1.0f);
        }
        // The area keeps its shape: the dialog is scaled with it, not laid out anew.
        EXPECT_NEAR(static_cast<double>(a.width) / a.height, viewport->shape(), 0.01);
    }
    // Back in the window it was opened in, the dialog stands where it stood.
    const PixelRect back = inWindow(giveUp);
    EXPECT_NEAR(back.left, wide.left, 1.0f);
    EXPECT_NEAR(back.top, wide.top, 1.0f);
    EXPECT_NEAR(back.right, wide.right, 1.0f);
    EXPECT_NEAR(back.bottom, wide.bottom, 1.0f);
}

TEST_F(WindowShapesTest, AClickOnGiveUpAtTwelveHundredByAThousandReachesIt) {
    start({1200, 1000}, kScreens[2]);
    const Node* giveUp = resolve("FuhuoLayer/Button_7");
    ASSERT_NE(giveUp, nullptr);
    const PixelRect r = inWindow(giveUp);
    // The click the window runner turns a mouse press into: window pixel -> the area -> design.
    const Vec2 at = viewport->windowToDesign((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EventDispatcher& input = Director::instance().getEventDispatcher();
    input.touchBegan(0, at);
    input.touchEnded(0, at);
    stepFrames(2);
    EXPECT_EQ(resolve("FuhuoLayer"), nullptr) << "the revive offer is still open";
    auto* play = dynamic_cast<PlayScene*>(resolve("PlayScene"));
    if (!play) {
        for (Node* child : runningScene()->getChildren())
            if ((play = dynamic_cast<PlayScene*>(child))) break;
    }
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->isScheduled(PlayScene::kBallRollOut)) << "giving up rolls the chain out";
}

}  // namespace

#endif
