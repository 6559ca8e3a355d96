// engine/render/sdl2/FrameSurface.h -- for SdlRenderer's kept pictures: the surface SDL's software
// renderer draws the frame on, where a kept picture is blended directly by its own blitter
// (SpanPicture) instead of through SDL's copy, inside the renderer's viewport and clip as SDL's
// copy would be.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/sdl2/ComposedPictures.h"
#include "engine/render/sdl2/SpanPicture.h"

namespace engine {

class FrameSurface {
public:
    explicit FrameSurface(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A new frame on `surface` (null: none), kept only when its pixels are 32-bit words laid out
    // as 0xAARRGGBB or 0xXXRRGGBB, the layouts SpanPicture blends onto. A picture still held
    // back from the last frame is dropped.
    void beginFrame(SDL_Surface* surface);
    // True when a picture can be blended onto the frame now: a surface, the frame itself the
    // render target (not a picture being drawn), and no render scale.
    bool ready() const;
    // Blends the `source` part of `picture` with its top left at (x, y) in viewport pixels,
    // clipped to the viewport and the renderer's clip, over what SDL was given before. Only
    // when ready(). A small whole picture without tint is held back until the next blend or
    // settle(): when the next is one too and they overlap, the two are blended as one kept
    // composed picture (ComposedPictures).
    void blend(std::shared_ptr<const SpanPicture> picture, SDL_Rect source, int x, int y, SDL_Color mod);
    // Blends the picture held back, if any: before SDL draws on the frame, or it is read.
    void settle();
    // Frees the composed pictures.
    void clear() { composed_.clear(); }
    std::size_t composedKept() const { return composed_.kept(); }

    // A side longer than this is not held back for composing.
    static constexpr int kLongestComposedSide = 160;

private:
    struct Held {
        std::shared_ptr<const SpanPicture> picture;  // null: none held
        SpanPicture::Placement at;
    };
    // Blends `picture` at `at` with the tint `mod`.
    void blendNow(const SpanPicture& picture, const SpanPicture::Placement& at, SDL_Color mod);

    SDL_Renderer* renderer_;          // not owned
    SDL_Surface* surface_ = nullptr;  // not owned
    Held held_;
    ComposedPictures composed_;
};

}  // namespace engine
