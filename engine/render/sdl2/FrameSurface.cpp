/*
 * Writes pixels straight into the surface that SDL's software renderer draws on. beginFrame()
 * judges the surface once per frame, while ready() checks the renderer state that can change
 * between draws. Both writers flush SDL's queued draws before they touch the memory, so the order
 * on the frame holds.
 */
#include "engine/render/sdl2/FrameSurface.h"

#include <cstring>

namespace engine {

void FrameSurface::beginFrame(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    // The pitch must divide by 4 because blend() passes it on in words: 2560 bytes become 640.
    const bool layout = f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
                        f->Bmask == 0x000000ffu && (f->Amask == 0xff000000u || f->Amask == 0);
    // A surface that must be locked first (run-length coded) is left to SDL.
    surface_ = layout && surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface) ? surface : nullptr;
}

bool FrameSurface::ready() const {
    if (!surface_ || SDL_GetRenderTarget(renderer_)) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    return scaleX == 1 && scaleY == 1;
}

void FrameSurface::blend(const SpanPicture& picture, SDL_Rect source, int x, int y, SDL_Color mod) const {
    SDL_assert(ready() && "FrameSurface::blend: ask ready() first; draw through SDL when it is false");
    SDL_RenderFlush(renderer_);  // what SDL was given lies below
    SDL_Rect viewport{0, 0, surface_->w, surface_->h};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect bounds = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer_, &clip);
        // SDL gives the clip relative to the viewport: a viewport at (10, 20) with a clip at (5,
        // 5) starts at (15, 25) on the surface.
        bounds = SDL_Rect{viewport.x + clip.x, viewport.y + clip.y, clip.w, clip.h};
    }
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    SpanPicture::Placement at;
    if (!SDL_IntersectRect(&bounds, &whole, &at.clip)) return;
    at.source = source;
    at.x = x + viewport.x;
    at.y = y + viewport.y;
    picture.blendOnto(static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, at, mod);
}

bool FrameSurface::copyOver(const std::vector<uint32_t>& pixels, int width, int height) const {
    // An empty `pixels`, as SdlRenderer leaves when it cannot read a picture back, fails the size
    // test, and the caller copies through SDL.
    if (!ready() || width != surface_->w || height != surface_->h ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    SDL_RenderFlush(renderer_);
    auto* rows = static_cast<uint8_t*>(surface_->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(uint32_t);
    if (static_cast<std::size_t>(surface_->pitch) == rowBytes) {
        std::memcpy(rows, pixels.data(), rowBytes * static_cast<std::size_t>(height));
        return true;
    }
    // Rows with padding: the surface advances by its pitch, `pixels` by the width.
    for (int y = 0; y < height; ++y)
        std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), rowBytes);
    return true;
}

}  // namespace engine
