#include "engine/render/sdl2/FrameSurface.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool isWhiteOpaque(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void FrameSurface::beginFrame(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    const bool layout = f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
                        f->Bmask == 0x000000ffu && (f->Amask == 0xff000000u || f->Amask == 0);
    surface_ = layout && surface->pitch % 4 == 0 ? surface : nullptr;
    held_ = Held();  // its surface may be gone (a window's is made anew when it changes size)
    composed_.beginFrame();
}

bool FrameSurface::ready() const {
    if (!surface_ || SDL_GetRenderTarget(renderer_)) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    return scaleX == 1 && scaleY == 1;
}

void FrameSurface::blendNow(const SpanPicture& picture, const SpanPicture::Placement& at, SDL_Color mod) {
    picture.blendOnto(static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, at, mod);
}

void FrameSurface::blend(std::shared_ptr<const SpanPicture> picture, SDL_Rect source, int x, int y, SDL_Color mod) {
    SDL_assert(ready() && picture && "FrameSurface::blend: ask ready() first; draw through SDL when it is false");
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
    if (!SDL_IntersectRect(&bounds, &whole, &at.clip)) at.clip = SDL_Rect{0, 0, 0, 0};
    at.source = source;
    at.x = x + viewport.x;
    at.y = y + viewport.y;
    const bool composable = isWhiteOpaque(mod) &&
                            sameRect(source, SDL_Rect{0, 0, picture->width(), picture->height()}) &&
                            picture->width() <= kLongestComposedSide && picture->height() <= kLongestComposedSide;
    if (held_.picture && composable && sameRect(held_.at.clip, at.clip)) {
        const int dx = at.x - held_.at.x, dy = at.y - held_.at.y;
        std::shared_ptr<const SpanPicture> both = composed_.find(held_.picture, picture, dx, dy);
        if (both) {
            SpanPicture::Placement bothAt;
            bothAt.clip = at.clip;
            bothAt.source = SDL_Rect{0, 0, both->width(), both->height()};
            bothAt.x = held_.at.x + std::min(0, dx);
            bothAt.y = held_.at.y + std::min(0, dy);
            blendNow(*both, bothAt, mod);
            held_ = Held();
            return;
        }
    }
    settle();
    if (composable) {
        held_ = Held{std::move(picture), at};
        return;
    }
    blendNow(*picture, at, mod);
}

void FrameSurface::settle() {
    if (!held_.picture) return;
    blendNow(*held_.picture, held_.at, SDL_Color{255, 255, 255, 255});
    held_ = Held();
}

}  // namespace engine
