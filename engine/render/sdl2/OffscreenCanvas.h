// engine/render/sdl2/OffscreenCanvas.h -- for desktop/ and tests only: the SDL renderer drawing
// into a surface in memory with SDL's software renderer, so frames can be saved with no display.
#pragma once

#include <memory>

#include "engine/render/sdl2/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenCanvas {
public:
    // A canvas of width x height pixels (the frame size); null, with one log line, on failure.
    static std::unique_ptr<OffscreenCanvas> create(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    OffscreenCanvas() = default;
    SDL_Surface* surface_ = nullptr;  // owned; must outlive renderer_
    std::unique_ptr<SdlRenderer> renderer_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
