/*
 * Keeps quads already scaled, each in a render target the size of the viewport, so that a repeated
 * draw is only a one-to-one copy. A quad's first draw just records it and leaves the drawing to
 * the caller; a draw in the next frame finds that record and scales the quad into a target.
 * beginFrame must run once a frame, because it turns this frame's record into the last one's and
 * advances the number by which the least recently used picture is chosen.
 */
#include "engine/render/sdl2/StretchedPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl2/ClearPixelsDraw.h"
#include "engine/render/sdl2/FrameSurface.h"

namespace engine {

// Floats are compared exactly, so the slightest move makes another quad. Colour is not compared: a
// picture that only fades or changes tint keeps its target.
bool StretchedPictures::Quad::operator==(const Quad& o) const {
    if (texture != o.texture || width != o.width || height != o.height) return false;
    for (int i = 0; i < 4; ++i) {
        if (position[i].x != o.position[i].x || position[i].y != o.position[i].y || texCoord[i].x != o.texCoord[i].x ||
            texCoord[i].y != o.texCoord[i].y)
            return false;
    }
    return std::equal(std::begin(indices), std::end(indices), std::begin(o.indices));
}

void StretchedPictures::beginFrame() {
    ++frame_;
    drawnLastFrame_.swap(drawnThisFrame_);
    drawnThisFrame_.clear();
}

StretchedPictures::Picture* StretchedPictures::make(const Quad& quad, const std::shared_ptr<void>& held,
                                                    const SDL_Vertex (&corners)[4]) {
    const std::size_t bytes = static_cast<std::size_t>(quad.width) * static_cast<std::size_t>(quad.height) * 4;
    // Room is counted as if every kept picture had this quad's size. At 1920 by 1080 a target
    // takes 8294400 bytes, so 33554432 / 8294400 leaves room for 4; at 1280 by 720 the quotient is
    // 9 and kMostKept cuts it to 8.
    const std::size_t room = std::min(kMostKept, kBudgetBytes / std::max<std::size_t>(bytes, 1));
    Picture* picture = nullptr;
    if (pictures_.size() < room) {
        pictures_.emplace_back();
        picture = &pictures_.back();
    } else if (!pictures_.empty()) {
        picture = &*std::min_element(pictures_.begin(), pictures_.end(),
                                     [](const Picture& a, const Picture& b) { return a.lastFrame < b.lastFrame; });
        if (picture->lastFrame == frame_) return nullptr;  // all in use: no room to keep another
    }
    if (!picture) return nullptr;
    if (picture->target && (picture->quad.width != quad.width || picture->quad.height != quad.height)) {
        SDL_DestroyTexture(picture->target);
        picture->target = nullptr;
    }
    if (!picture->target) {
        picture->target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, quad.width, quad.height);
        if (!picture->target) {
            // The target is null here, so erasing the entry leaks nothing, and no entry without a
            // target stays behind.
            pictures_.erase(pictures_.begin() + (picture - pictures_.data()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(picture->target, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture->target, SDL_ScaleModeNearest);
    }
    picture->quad = quad;
    picture->held = held;
    SDL_Vertex white[4];
    for (int i = 0; i < 4; ++i) {
        white[i] = corners[i];
        white[i].color = SDL_Color{255, 255, 255, 255};
    }

    // Scaled as SDL scales it on the way to the frame, into clear pixels.
    drawIntoClearPixels(renderer_, picture->target, quad.texture, white, 4, quad.indices, 6);
    picture->spans = SpanPicture::fromTarget(renderer_, picture->target, quad.width, quad.height);
    return picture;
}

bool StretchedPictures::draw(SDL_Texture* texture, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4],
                             const int (&indices)[6], const FrameSurface& frame) {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (viewport.w <= 0 || viewport.h <= 0) return false;
    Quad quad;
    quad.texture = texture;
    for (int i = 0; i < 4; ++i) {
        quad.position[i] = corners[i].position;
        quad.texCoord[i] = corners[i].tex_coord;
    }
    std::copy(std::begin(indices), std::end(indices), std::begin(quad.indices));
    quad.width = viewport.w;
    quad.height = viewport.h;

    auto kept = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.quad == quad; });
    Picture* picture = kept == pictures_.end() ? nullptr : &*kept;
    if (!picture) {
        const bool steady = std::find(drawnLastFrame_.begin(), drawnLastFrame_.end(), quad) != drawnLastFrame_.end();
        if (steady) picture = make(quad, held, corners);
        if (!picture) {
            // Also reached when make returned null, so that the quad counts as steady in the next
            // frame too and is tried again.
            drawnThisFrame_.push_back(quad);
            return false;
        }
    }
    picture->lastFrame = frame_;

    // Only the quad's part of the target (a pixel more on each side) is blended in.
    float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
    for (const SDL_Vertex& v : corners) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // With left 10.3 and right 20.2, x0 is 9 and x1 is 22: 13 columns. The clamps keep the part
    // inside the target.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(viewport.w, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(viewport.h, static_cast<int>(std::ceil(bottom)) + 1);
    if (x1 <= x0 || y1 <= y0) return true;  // wholly outside the viewport: nothing to show
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = corners[0].color;
    if (picture->spans && frame.ready()) {
        // Target and viewport share their coordinates, so the part is read from and written to the
        // same place.
        frame.blend(*picture->spans, part, part.x, part.y, c);
        return true;
    }
    // Set before each copy: the target was drawn in white and still carries the modulation of its
    // last draw.
    SDL_SetTextureColorMod(picture->target, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture->target, c.a);
    SDL_RenderCopy(renderer_, picture->target, &part, &part);
    return true;
}

// Has to run while the renderer still exists, since SDL frees a renderer's textures along with it.
void StretchedPictures::clear() {
    for (Picture& p : pictures_)
        if (p.target) SDL_DestroyTexture(p.target);
    pictures_.clear();
    drawnLastFrame_.clear();
    drawnThisFrame_.clear();
}

}  // namespace engine
