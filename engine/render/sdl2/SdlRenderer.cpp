#include "engine/render/sdl2/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl2/FrameSurface.h"
#include "engine/render/sdl2/StretchedPictures.h"
#include "engine/render/sdl2/TurnedPictures.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// What this backend keeps in Texture::backendData: the decoded pixels (or nothing, for a picture
// that could not be decoded, so it is not tried again every frame) and the SDL_Texture made from
// them for one renderer. Only this backend fills backendData.
struct DecodedPicture {
    SDL_Surface* pixels = nullptr;   // owned; ARGB8888
    SDL_Texture* texture = nullptr;  // owned by `owner`'s SDL renderer, which frees it when it dies
    std::weak_ptr<int> owner;
    ~DecodedPicture() {
        // An expired owner has already freed this texture along with its SDL renderer; destroying
        // it again would use freed memory.
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
    }
};

// reported: the paths already logged as undecodable by this renderer, so each is said once.
DecodedPicture* decode(const Texture& texture, std::set<std::string>& reported) {
    auto picture = std::make_shared<DecodedPicture>();
    SDL_Surface* loaded = texture.getFullPath().empty() ? nullptr : IMG_Load(texture.getFullPath().c_str());
    if (loaded) {
        picture->pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!picture->pixels && reported.insert(texture.getPath()).second) {
        log("SdlRenderer: cannot decode picture %s (%s): %s", texture.getPath().c_str(), texture.getFullPath().c_str(),
            IMG_GetError());
    }
    texture.backendData = picture;
    return picture.get();
}

// What a frame is cleared to; a kept picture of still layers starts from the same.
void useClearColour(SDL_Renderer* renderer) { SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255); }

SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), life_(std::make_shared<int>(0)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        stretched_ = std::make_unique<StretchedPictures>(renderer_);
        turned_ = std::make_unique<TurnedPictures>(renderer_);
        frame_ = std::make_unique<FrameSurface>(renderer_);
        window_ = SDL_RenderGetWindow(renderer_);
    }
}

SdlRenderer::~SdlRenderer() {
    life_.reset();  // pictures must not free their textures after the renderer has
    dropStillPictures();
    stretched_.reset();  // their targets go before the SDL renderer that made them
    turned_.reset();
    if (mask_) SDL_DestroyTexture(mask_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::beginFrame() {
    flush();
    resetCounters();
    submittedCalls_ = 0;
    submittedTriangles_ = 0;
    stillHits_ = stillRedraws_ = 0;
    drewThisFrame_ = false;
    if (stretched_) stretched_->beginFrame();
    if (turned_) turned_->beginFrame();
    // The window's surface is made anew when the window changes size.
    if (frame_) frame_->beginFrame(window_ ? SDL_GetWindowSurface(window_) : softwareSurface_);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    recording_ = false;
    stillDepth_ = 0;
    const Director& director = Director::instance();
    Vec2 o = director.designToFrame(Vec2(0, 0));
    Vec2 x = director.designToFrame(Vec2(1, 0));
    Vec2 y = director.designToFrame(Vec2(0, 1));
    originX_ = o.x + static_cast<float>(areaX_);
    originY_ = o.y + static_cast<float>(areaY_);
    stepXx_ = x.x - o.x;
    stepXy_ = x.y - o.y;
    stepYx_ = y.x - o.x;
    stepYy_ = y.y - o.y;
    stencil_ = StencilPhase::None;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    useFrameAreaClip();
    clearPending_ = true;
}

void SdlRenderer::useFrameAreaClip() const {
    const SDL_Rect clip{areaX_, areaY_, areaWidth_, areaHeight_};
    SDL_RenderSetClipRect(renderer_, areaWidth_ > 0 && areaHeight_ > 0 ? &clip : nullptr);
}

void SdlRenderer::clearIfPending() const {
    if (!clearPending_ || SDL_GetRenderTarget(renderer_)) return;
    clearPending_ = false;
    useClearColour(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);  // the whole output: the bars stay black
    useFrameAreaClip();
}

bool SdlRenderer::viewportCoversOutput() const {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    const SDL_Rect output{0, 0, outputWidth_, outputHeight_};
    if (!SDL_RectEquals(&viewport, &output)) return false;
    if (!SDL_RenderIsClipEnabled(renderer_)) return true;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    return SDL_RectEquals(&clip, &output);
}

void SdlRenderer::setFrameArea(int x, int y, int width, int height) {
    areaX_ = x;
    areaY_ = y;
    areaWidth_ = width;
    areaHeight_ = height;
}

void SdlRenderer::endFrame() {
    if (recording_) closeStillRun();
    if (stencil_ != StencilPhase::None) endStencil();
    flush();
    clearIfPending();  // a frame with nothing drawn is black
    for (const std::string& path : screenshotPaths_) savePng(path);
    screenshotPaths_.clear();
    lastPresentSeconds_ = 0;
    if (presenting_) {
        SDL_RenderFlush(renderer_);  // SDL queues the draws: they count as drawing, not as presenting
        const auto start = std::chrono::steady_clock::now();
        SDL_RenderPresent(renderer_);
        lastPresentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    auto* picture = static_cast<DecodedPicture*>(texture.backendData.get());
    if (!picture) picture = decode(texture, undecodable_);
    if (!picture->pixels) return nullptr;
    if (picture->texture && picture->owner.lock() == life_) return picture->texture;
    // First use by this renderer (or the picture was decoded for another one).
    if (picture->texture && !picture->owner.expired()) SDL_DestroyTexture(picture->texture);
    picture->texture = SDL_CreateTextureFromSurface(renderer_, picture->pixels);
    picture->owner = life_;
    if (!picture->texture) {
        log("SdlRenderer: cannot make a texture of %s: %s", texture.getPath().c_str(), SDL_GetError());
        SDL_FreeSurface(picture->pixels);
        picture->pixels = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
    return picture->texture;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount) {
    countDraw((indices ? indexCount : vertexCount) / 3);
    if (recording_ && stillDepth_ == 0) closeStillRun();  // the run of still layers is over
    if (vertexCount <= 0 || stencil_ == StencilPhase::Unavailable) return;
    // The stencil's geometry alone marks the shape when the threshold lets every texel through.
    const bool shapeOnly = stencil_ == StencilPhase::Shape && stencilByGeometry_;
    SDL_Texture* sdlTexture = nullptr;
    if (texture && !shapeOnly) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;  // a missing picture draws nothing
        if (recording_ && (recordedHeld_.empty() || recordedHeld_.back() != texture->backendData))
            recordedHeld_.push_back(texture->backendData);
    }
    // Consecutive triangles of one texture go out in one call; anything else that draws or
    // changes the drawing state flushes first, so the order on the frame stays the order given.
    if (sdlTexture != batchTexture_ || batchVertices_.size() + static_cast<std::size_t>(vertexCount) > kBatchVertices)
        flush();
    batchTexture_ = sdlTexture;
    const int base = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex out = frameVertex(vertices[i]);
        if (shapeOnly) out.color = SDL_Color{255, 255, 255, 255};
        batchVertices_.push_back(out);
    }
    if (indices && indexCount > 0) {
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) batchIndices_.push_back(base + i);
    }
}

void SdlRenderer::flush() const {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    if (recording_) {
        Batch batch;
        batch.texture = batchTexture_;
        batch.vertices.swap(batchVertices_);
        batch.indices.swap(batchIndices_);
        recorded_.push_back(std::move(batch));
    } else {
        sendBatch(batchTexture_, batchVertices_, batchIndices_);
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::sendBatch(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) const {
    clearIfPending();  // a batch drawn on the frame goes over the pending clear
    ++submittedCalls_;
    submittedTriangles_ += static_cast<int>(indices.size() / 3);
    drewThisFrame_ = true;
    if (SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0 &&
        !geometryFailureReported_) {
        log("SdlRenderer: drawing triangles failed: %s", SDL_GetError());
        geometryFailureReported_ = true;
    }
}

bool SdlRenderer::Batch::operator==(const Batch& other) const {
    return texture == other.texture && indices == other.indices && vertices.size() == other.vertices.size() &&
           std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0;
}

// ---- still layers -------------------------------------------------------------------------------

void SdlRenderer::setStillLayerCache(bool on) { stillCacheOn_ = on; }

std::size_t SdlRenderer::stretchedPicturesKept() const { return stretched_ ? stretched_->kept() : 0; }

void SdlRenderer::setStretchedPictures(bool on) {
    stretchedOn_ = on;
    if (!on && stretched_) stretched_->clear();
}

std::size_t SdlRenderer::turnedPicturesKept() const { return turned_ ? turned_->kept() : 0; }

void SdlRenderer::setTurnedPictures(bool on) {
    turnedOn_ = on;
    if (!on && turned_) turned_->clear();
}

void SdlRenderer::beginStillLayer(const void* owner) {
    if (recording_) {
        ++stillDepth_;  // a still layer inside one, or the next of a run
        return;
    }
    flush();
    if (!stillCacheOn_ || drewThisFrame_ || stencil_ != StencilPhase::None) return;
    recording_ = true;
    stillDepth_ = 1;
    runOwner_ = owner;
    recorded_.clear();
    recordedHeld_.clear();
}

void SdlRenderer::endStillLayer() {
    if (!recording_) return;
    flush();
    if (stillDepth_ > 0) --stillDepth_;
    // The run stays open: the next still layer may follow with nothing drawn in between.
}

SdlRenderer::StillPicture* SdlRenderer::pictureFor(const void* owner, int width, int height) {
    constexpr std::size_t kKept = 3;  // screens whose pictures are kept (a level, a dialog's, the menu)
    StillPicture* picture = nullptr;
    for (StillPicture& p : stillPictures_)
        if (p.owner == owner) picture = &p;
    if (!picture && stillPictures_.size() < kKept) {
        stillPictures_.emplace_back();
        picture = &stillPictures_.back();
    }
    if (!picture) {  // the one used longest ago makes room
        picture = &stillPictures_.front();
        for (StillPicture& p : stillPictures_)
            if (p.lastUse < picture->lastUse) picture = &p;
    }
    if (picture->owner != owner || picture->width != width || picture->height != height) {
        if (picture->target) SDL_DestroyTexture(picture->target);
        *picture = StillPicture();
        picture->owner = owner;
        picture->target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        picture->width = width;
        picture->height = height;
        if (!picture->target) return nullptr;
        SDL_SetTextureBlendMode(picture->target, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture->target, SDL_ScaleModeNearest);
    }
    picture->lastUse = ++stillUses_;
    return picture;
}

void SdlRenderer::closeStillRun() {
    flush();
    recording_ = false;
    stillDepth_ = 0;
    // The picture covers the viewport (all of the frame unless a caller set a smaller one) and
    // is drawn with the same viewport-relative coordinates, then copied 1:1 into it.
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    const int width = viewport.w, height = viewport.h;
    StillPicture* picture = width > 0 && height > 0 ? pictureFor(runOwner_, width, height) : nullptr;
    if (!picture) {
        // No picture to keep it in: the run is drawn as it is, and the cache stays off.
        if (!stillFailureReported_)
            log("SdlRenderer: no picture for still layers (%s); they are drawn each frame", SDL_GetError());
        stillFailureReported_ = true;
        stillCacheOn_ = false;
        for (const Batch& b : recorded_) sendBatch(b.texture, b.vertices, b.indices);
        recorded_.clear();
        recordedHeld_.clear();
        return;
    }
    if (picture->batches == recorded_) {
        ++stillHits_;
    } else {
        // Drawn as onto the frame: from the same cleared black, the same triangles in order.
        ++stillRedraws_;
        SDL_SetRenderTarget(renderer_, picture->target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        useClearColour(renderer_);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Batch& b : recorded_) sendBatch(b.texture, b.vertices, b.indices);
        int width = 0, height = 0;
        if (!frame_ || !readPixels(picture->pixels, width, height)) picture->pixels.clear();
        SDL_SetRenderTarget(renderer_, nullptr);
        picture->batches.swap(recorded_);
        picture->held.swap(recordedHeld_);
    }
    recorded_.clear();
    recordedHeld_.clear();
    ++submittedCalls_;
    submittedTriangles_ += 2;
    drewThisFrame_ = true;
    // The picture is copied, not blended: over the whole output it leaves nothing to clear.
    const bool coversOutput = viewportCoversOutput();
    if (coversOutput) clearPending_ = false;
    clearIfPending();
    // Onto the software renderer's frame surface, a plain copy of the rows is all SDL's would be.
    if (coversOutput && frame_ && frame_->copyOver(picture->pixels, picture->width, picture->height)) return;
    SDL_RenderCopy(renderer_, picture->target, nullptr, nullptr);
}

void SdlRenderer::dropStillPictures() {
    for (StillPicture& p : stillPictures_)
        if (p.target && renderer_) SDL_DestroyTexture(p.target);
    stillPictures_.clear();
}

SDL_Vertex SdlRenderer::frameVertex(const Vertex& v) const {
    SDL_Vertex out;
    out.position.x = originX_ + v.x * stepXx_ + v.y * stepYx_;
    out.position.y = originY_ + v.x * stepXy_ + v.y * stepYy_;
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
    out.color = toSdl(v.color);
    return out;
}

bool SdlRenderer::isScreenRectangle(const Vertex (&c)[4]) const {
    auto frameX = [this](const Vertex& v) { return frameVertex(v).position.x; };
    auto frameY = [this](const Vertex& v) { return frameVertex(v).position.y; };
    // Each side runs along a frame axis, and the texture coordinate along it changes only in
    // the picture's matching axis (a frame stored turned in its sheet does not qualify).
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = c[i];
        const Vertex& b = c[(i + 1) % 4];
        const bool horizontal = frameY(a) == frameY(b) && a.v == b.v;
        const bool vertical = frameX(a) == frameX(b) && a.u == b.u;
        if (!horizontal && !vertical) return false;
    }
    return true;
}

void SdlRenderer::drawQuadCorners(const Texture* texture, const Vertex (&corners)[4]) {
    if (isScreenRectangle(corners)) {
        // Split along the diagonal from the frame's top left to its bottom right: SDL's software
        // renderer then sees the pair as a rectangle and copies it (scaled, filtered) instead of
        // filling two triangles, which is several times faster and never tears. The other
        // drivers draw the same two triangles either way.
        const float dx = (corners[2].x - corners[0].x) * stepXx_ + (corners[2].y - corners[0].y) * stepYx_;
        const float dy = (corners[2].x - corners[0].x) * stepXy_ + (corners[2].y - corners[0].y) * stepYy_;
        static const uint16_t alongZeroTwo[6] = {0, 1, 2, 0, 2, 3};
        static const uint16_t alongOneThree[6] = {1, 2, 3, 1, 3, 0};
        const uint16_t(&split)[6] = (dx > 0) == (dy > 0) ? alongZeroTwo : alongOneThree;
        if (drawStretched(texture, corners, split) || drawTurned(texture, corners)) return;
        drawTriangles(texture, corners, 4, split, 6);
        return;
    }
    if (drawTurned(texture, corners)) return;
    constexpr float kPiecePixels = 128.0f;
    // The lengths of the quad's two sides, in frame pixels.
    auto pixels = [this](const Vertex& a, const Vertex& b) {
        const float dx = (b.x - a.x) * stepXx_ + (b.y - a.y) * stepYx_;
        const float dy = (b.x - a.x) * stepXy_ + (b.y - a.y) * stepYy_;
        return std::sqrt(dx * dx + dy * dy);
    };
    const int across = static_cast<int>(std::ceil(pixels(corners[0], corners[1]) / kPiecePixels));
    const int up = static_cast<int>(std::ceil(pixels(corners[0], corners[3]) / kPiecePixels));
    if (across <= 1 && up <= 1) {
        Renderer::drawQuadCorners(texture, corners);
        return;
    }
    // A turned or sheared quad goes to SDL's triangle filler, which smears the texture across a
    // large triangle (a full-screen picture came out in torn strips): it is drawn as a grid of
    // smaller quads with the same corners and texture mapping.
    const int columns = std::min(std::max(across, 1), 64), rows = std::min(std::max(up, 1), 64);
    // The corners are a parallelogram with an affine texture mapping: both are bilinear blends.
    gridVertices_.clear();
    gridIndices_.clear();
    for (int j = 0; j <= rows; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(columns);
            auto blend = [s, t](float c0, float c1, float c2, float c3) {
                return (1 - s) * (1 - t) * c0 + s * (1 - t) * c1 + s * t * c2 + (1 - s) * t * c3;
            };
            Vertex v;
            v.x = blend(corners[0].x, corners[1].x, corners[2].x, corners[3].x);
            v.y = blend(corners[0].y, corners[1].y, corners[2].y, corners[3].y);
            v.u = blend(corners[0].u, corners[1].u, corners[2].u, corners[3].u);
            v.v = blend(corners[0].v, corners[1].v, corners[2].v, corners[3].v);
            v.color = corners[0].color;
            gridVertices_.push_back(v);
        }
    }
    const int stride = columns + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const uint16_t a = static_cast<uint16_t>(j * stride + i), b = static_cast<uint16_t>(a + 1);
            const uint16_t d = static_cast<uint16_t>(a + stride), c = static_cast<uint16_t>(d + 1);
            gridIndices_.insert(gridIndices_.end(), {a, b, c, a, c, d});
        }
    drawTriangles(texture, gridVertices_.data(), static_cast<int>(gridVertices_.size()), gridIndices_.data(),
                  static_cast<int>(gridIndices_.size()));
}

bool SdlRenderer::mayDrawFromKeptPicture(const Texture* texture, const Vertex (&corners)[4]) {
    if (!texture || stencil_ != StencilPhase::None) return false;
    if (recording_ && stillDepth_ == 0) closeStillRun();  // as drawTriangles would
    if (recording_) return false;                         // inside a still layer: recorded with the rest
    for (const Vertex& v : corners)
        if (!(v.color == corners[0].color)) return false;
    clearIfPending();  // before a kept picture is made (which draws elsewhere) or drawn
    return true;
}

void SdlRenderer::countKeptPictureDraw() {
    countDraw(2);
    ++submittedCalls_;
    submittedTriangles_ += 2;
    drewThisFrame_ = true;
}

bool SdlRenderer::drawStretched(const Texture* texture, const Vertex (&corners)[4], const uint16_t (&split)[6]) {
    // Pictures smaller than this share of the frame are scaled each time: keeping them would
    // cost a frame-sized target each for little.
    constexpr float kShareOfFrame = 1.0f / 16.0f;
    if (!stretched_ || !stretchedOn_ || !mayDrawFromKeptPicture(texture, corners)) return false;
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = frameVertex(corners[i]);
    // Large on the frame (most quads, a ball's shadow say, stop here), and scaled: an unscaled
    // rectangle is a plain copy already.
    const float width = std::fabs(quad[2].position.x - quad[0].position.x);
    const float height = std::fabs(quad[2].position.y - quad[0].position.y);
    if (width * height < kShareOfFrame * static_cast<float>(outputWidth_) * static_cast<float>(outputHeight_))
        return false;
    SDL_Texture* sdlTexture = textureFor(*texture);
    if (!sdlTexture) return false;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(sdlTexture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float texels = std::fabs(quad[2].tex_coord.x - quad[0].tex_coord.x) * static_cast<float>(textureWidth);
    const float texelRows = std::fabs(quad[2].tex_coord.y - quad[0].tex_coord.y) * static_cast<float>(textureHeight);
    if (std::fabs(width - texels) < 0.5f && std::fabs(height - texelRows) < 0.5f) return false;

    flush();
    const int indices[6] = {split[0], split[1], split[2], split[3], split[4], split[5]};
    if (!stretched_->draw(sdlTexture, texture->backendData, quad, indices, *frame_)) return false;
    countKeptPictureDraw();
    return true;
}

bool SdlRenderer::drawTurned(const Texture* texture, const Vertex (&corners)[4]) {
    if (!turned_ || !turnedOn_ || !mayDrawFromKeptPicture(texture, corners)) return false;
    SDL_Texture* sdlTexture = textureFor(*texture);
    if (!sdlTexture) return false;
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = frameVertex(corners[i]);
    if (!turned_->draw(sdlTexture, texture->backendData, quad, *frame_, [this] { flush(); })) return false;
    countKeptPictureDraw();
    return true;
}

// Reuses one mask while the frame size stays the same. Null if SDL cannot create it; the next call
// then tries again.
SDL_Texture* SdlRenderer::maskTarget(int width, int height) {
    if (mask_ && (maskWidth_ != width || maskHeight_ != height)) {
        SDL_DestroyTexture(mask_);
        mask_ = nullptr;
    }
    if (!mask_) {
        mask_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        maskWidth_ = width;
        maskHeight_ = height;
        if (mask_) SDL_SetTextureBlendMode(mask_, SDL_BLENDMODE_BLEND);
    }
    return mask_;
}

// The stencil without a stencil buffer: the shape is drawn alone into a mask target, the content
// is drawn onto the frame as usual, and afterwards every pixel outside the kept area gets back
// what it held before the content. Several full-frame reads, but it runs only for scroll views
// and the tutorial cover, and the blending of the content stays exact.
void SdlRenderer::beginStencilShape(float alphaThreshold) {
    if (stencil_ != StencilPhase::None) endStencil();  // nesting is not supported: close the open one
    if (recording_) closeStillRun();
    flush();
    drewThisFrame_ = true;
    int width = 0, height = 0;
    if (!readPixels(beforeStencil_, width, height) || !maskTarget(width, height)) {
        if (!stencilFailureReported_)
            log("SdlRenderer: no stencil (%s); clipped content draws unclipped", SDL_GetError());
        stencilFailureReported_ = true;
        stencil_ = StencilPhase::Unavailable;
        return;
    }
    SDL_SetRenderTarget(renderer_, mask_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    stencilByGeometry_ = alphaThreshold >= 1.0f;
    stencilThreshold_ = alphaThreshold;
    stencil_ = StencilPhase::Shape;
}

void SdlRenderer::beginStencilContent(bool inverted) {
    if (stencil_ == StencilPhase::Unavailable) stencil_ = StencilPhase::None;
    if (stencil_ != StencilPhase::Shape) return;
    flush();
    std::vector<uint32_t>& mask = stencilScratch_;
    int width = 0, height = 0;
    readPixels(mask, width, height);
    SDL_SetRenderTarget(renderer_, nullptr);
    keep_.assign(mask.size(), 0);
    const float threshold = stencilByGeometry_ ? 0.0f : stencilThreshold_ * 255.0f;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        bool marked = static_cast<float>(mask[i] >> 24) > threshold;
        keep_[i] = marked != inverted ? 1 : 0;
    }
    stencil_ = StencilPhase::Content;
}

void SdlRenderer::endStencil() {
    flush();
    if (stencil_ == StencilPhase::Shape) {
        SDL_SetRenderTarget(renderer_, nullptr);  // a shape with no content changes nothing
    } else if (stencil_ == StencilPhase::Content) {
        std::vector<uint32_t>& after = stencilScratch_;
        int width = 0, height = 0;
        if (readPixels(after, width, height) && after.size() == beforeStencil_.size() && keep_.size() == after.size()) {
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (!keep_[i]) after[i] = beforeStencil_[i];
            }
            SDL_Texture* composite =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
            if (composite) {
                SDL_UpdateTexture(composite, nullptr, after.data(), width * 4);
                SDL_SetTextureBlendMode(composite, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, composite, nullptr, nullptr);
                SDL_DestroyTexture(composite);
            }
        }
    }
    stencil_ = StencilPhase::None;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::readPixels(std::vector<uint32_t>& out, int& width, int& height) const {
    flush();
    clearIfPending();
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        return false;
    }
    if (width <= 0 || height <= 0) return false;
    out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) == 0;
}

bool SdlRenderer::savePng(const std::string& path) const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!readPixels(pixels, width, height)) {
        log("SdlRenderer: cannot read the frame for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("SdlRenderer: cannot write screenshot %s: %s", path.c_str(), IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
