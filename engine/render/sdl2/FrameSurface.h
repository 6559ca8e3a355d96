// engine/render/sdl2/FrameSurface.h -- for SdlRenderer's kept pictures: the surface SDL's software
// renderer draws the frame on, where a kept picture is blended directly by its own blitter
// (SpanPicture) instead of through SDL's copy, inside the renderer's viewport and clip as SDL's
// copy would be.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/sdl2/SpanPicture.h"

namespace engine {

class FrameSurface {
public:
    explicit FrameSurface(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A new frame on `surface` (null: none), kept only when its pixels are 32-bit words laid out
    // as 0xAARRGGBB or 0xXXRRGGBB, the layouts SpanPicture blends onto.
    void beginFrame(SDL_Surface* surface);
    // True when a picture can be blended onto the frame now: a surface, the frame itself the
    // render target (not a picture being drawn), and no render scale.
    bool ready() const;
    // Blends the `source` part of `picture` with its top left at (x, y) in viewport pixels,
    // clipped to the viewport and the renderer's clip, over what SDL was given before. Only
    // when ready().
    void blend(const SpanPicture& picture, SDL_Rect source, int x, int y, SDL_Color mod) const;

    // Copies `pixels` (width x height 0xAARRGGBB words, rows top to bottom) over the whole
    // surface, as SDL's copy of an unblended picture the size of the frame would; false (nothing
    // done) when not ready or the sizes differ.
    bool copyOver(const std::vector<uint32_t>& pixels, int width, int height) const;

private:
    SDL_Renderer* renderer_;          // not owned
    SDL_Surface* surface_ = nullptr;  // not owned
};

}  // namespace engine
