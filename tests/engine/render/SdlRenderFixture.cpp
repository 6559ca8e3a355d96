/*
 * Draws the running scene into an offscreen canvas and hands its pixels back to tests as colours.
 * useCanvas sizes the frame and points the Director at the canvas's renderer, drawFrame renders
 * and refills the pixel copy, and the lookups read that copy. A canvas must therefore exist before
 * drawFrame, and a drawn frame before any lookup. writePicture and colorNear stand apart from this
 * state.
 */
#include "SdlRenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "engine/scene/Director.h"

using namespace engine;

namespace testing_support {

void SdlRenderFixture::TearDown() {
    // The Director was given a pointer to the canvas's renderer, so it is pointed elsewhere before
    // the canvas is destroyed.
    Director::instance().setRenderer(&renderer_);
    canvas_.reset();
    GameFixture::TearDown();
}

void SdlRenderFixture::useCanvas(int width, int height) {
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    canvas_ = OffscreenCanvas::create(width, height);
    ASSERT_NE(canvas_, nullptr);
    Director::instance().setRenderer(&canvas_->renderer());
}

void SdlRenderFixture::drawFrame() {
    Director::instance().drawScene();
    ASSERT_TRUE(canvas_->renderer().readPixels(pixels_, width_, height_));
}

Color3B SdlRenderFixture::pixelAtFrame(int x, int y) const {
    // Until the first drawFrame both dimensions are 0, so every coordinate ends here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is outside the frame";
        return Color3B(0, 0, 0);
    }
    uint32_t p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // The casts keep the low eight bits: 0xFF204060 gives (32, 64, 96).
    return Color3B(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

Color3B SdlRenderFixture::pixelAt(const Vec2& designPoint) const {
    // Flooring keeps -0.4 outside the frame as -1; a bare cast would make it column 0.
    Vec2 f = Director::instance().designToFrame(designPoint);
    return pixelAtFrame(static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)));
}

bool SdlRenderFixture::savePng(const std::string& path) const { return canvas_->renderer().savePng(path); }

bool SdlRenderFixture::writePicture(const std::string& path, int width, int height,
                                    const std::function<Color4B(int, int)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so rows are stepped by it.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            Color4B c = paint(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

::testing::AssertionResult colorNear(const Color3B& a, const Color3B& e, int tolerance) {
    if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                         << ") is not within " << tolerance << " of (" << int(e.r) << "," << int(e.g)
                                         << "," << int(e.b) << ")";
}

}  // namespace testing_support
