// tests/engine/render/SdlRenderFixture.h -- the engine with the SDL software renderer, drawing
// into memory, and pixel reads in design coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/sdl2/OffscreenCanvas.h"
#include "support/GameFixture.h"

namespace testing_support {

class SdlRenderFixture : public GameFixture {
protected:
    void TearDown() override;

    // A frame of this many pixels (the cover policy applies) drawn by the software renderer.
    void useCanvas(int width, int height);
    // Draws the running scene and keeps the pixels for reading.
    void drawFrame();
    // The pixel under a design point of the last frame drawn (alpha ignored).
    engine::Color3B pixelAt(const engine::Vec2& designPoint) const;
    engine::Color3B pixelAtFrame(int x, int y) const;
    bool savePng(const std::string& path) const;
    // The last frame drawn, one 0xAARRGGBB word per pixel, rows top to bottom.
    const std::vector<uint32_t>& framePixels() const { return pixels_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

    // Writes a PNG of width x height whose pixels come from paint(x, y), rows top to bottom.
    static bool writePicture(const std::string& path, int width, int height,
                             const std::function<engine::Color4B(int x, int y)>& paint);

    std::unique_ptr<engine::OffscreenCanvas> canvas_;

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

// True when every channel is within tolerance of the expected one.
::testing::AssertionResult colorNear(const engine::Color3B& actual, const engine::Color3B& expected, int tolerance);

}  // namespace testing_support
