#include "engine/render/sdl2/FrameSurface.h"

namespace engine {

void FrameSurface::beginFrame(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    const bool layout = f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
                        f->Bmask == 0x000000ffu && (f->Amask == 0xff000000u || f->Amask == 0);
    surface_ = layout && surface->pitch % 4 == 0 ? surface : nullptr;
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

}  // namespace engine
