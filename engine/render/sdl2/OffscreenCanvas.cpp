/*
 * Pairs a 32-bit surface in memory with an SdlRenderer that draws into it, and ties their
 * lifetimes together.
 */
#include "engine/render/sdl2/OffscreenCanvas.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height) {
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
    canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = canvas->surface_ ? SDL_CreateSoftwareRenderer(canvas->surface_) : nullptr;
    if (!software) {
        log("OffscreenCanvas: cannot make a %dx%d software canvas: %s", width, height, SDL_GetError());
        // The canvas's destructor frees the surface if only the renderer failed.
        return nullptr;
    }
    canvas->renderer_ = std::make_unique<SdlRenderer>(software);
    canvas->renderer_->setSoftwareSurface(canvas->surface_);
    canvas->width_ = width;
    canvas->height_ = height;
    return canvas;
}

OffscreenCanvas::~OffscreenCanvas() {
    // Members are destroyed after this body, so without the reset the renderer would still exist
    // when its surface is freed.
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
