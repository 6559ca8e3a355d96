#include "engine/render/sdl2/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/sdl2/ClearPixelsDraw.h"
#include "engine/render/sdl2/FrameSurface.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) { return SDL_FPoint{a.x - b.x, a.y - b.y}; }
float length(SDL_FPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }

}  // namespace

bool TurnedPictures::Key::operator==(const Key& o) const {
    return texture == o.texture && sideA == o.sideA && sideB == o.sideB && step == o.step && steps == o.steps &&
           mirrored == o.mirrored && std::memcmp(texCoord, o.texCoord, sizeof texCoord) == 0;
}

std::size_t TurnedPictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : k.texCoord) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    mix(static_cast<std::size_t>(k.sideA));
    mix(static_cast<std::size_t>(k.sideB));
    mix(static_cast<std::size_t>(k.step * 2 + (k.mirrored ? 1 : 0)));
    mix(static_cast<std::size_t>(k.steps));
    return h;
}

int TurnedPictures::stepsFor(float diagonalPixels) {
    // Rounding to the nearest step turns the picture by at most half a step, which moves its
    // rim (half the diagonal out) by diagonal/2 * pi/steps: at most half a pixel.
    const float wanted = kPi * diagonalPixels;
    int steps = 16;
    while (static_cast<float>(steps) < wanted && steps < 1024) steps *= 2;
    return steps;
}

void TurnedPictures::beginFrame() {
    ++frame_;
    madeThisFrame_ = 0;
}

bool TurnedPictures::keyFor(SDL_Texture* texture, const SDL_Vertex (&c)[4], Key& key) const {
    const SDL_FPoint sideA = minus(c[1].position, c[0].position);
    const SDL_FPoint sideB = minus(c[3].position, c[0].position);
    const float a = length(sideA), b = length(sideB);
    if (a < 1.0f || b < 1.0f || a > kLongestSidePixels || b > kLongestSidePixels || a * b > kLargestAreaPixels)
        return false;
    // A rectangle: the fourth corner closes it and the sides meet square (a sheared quad would
    // not come out the same from a turned upright picture).
    const SDL_FPoint closing =
        minus(c[2].position, SDL_FPoint{c[0].position.x + sideA.x + sideB.x, c[0].position.y + sideA.y + sideB.y});
    if (length(closing) > 0.05f || std::fabs(sideA.x * sideB.x + sideA.y * sideB.y) > 1e-3f * a * b) return false;
    const float angle = std::atan2(sideA.y, sideA.x);
    if (angle == 0.0f) {
        // Upright and unscaled is a plain copy already.
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const float texels = std::fabs(c[1].tex_coord.x - c[0].tex_coord.x) * static_cast<float>(width);
        const float texelRows = std::fabs(c[3].tex_coord.y - c[0].tex_coord.y) * static_cast<float>(height);
        if (std::fabs(a - texels) < 0.5f && std::fabs(b - texelRows) < 0.5f) return false;
    }
    key.texture = texture;
    for (int i = 0; i < 4; ++i) {
        key.texCoord[2 * i] = c[i].tex_coord.x;
        key.texCoord[2 * i + 1] = c[i].tex_coord.y;
    }
    key.sideA = static_cast<int>(std::lround(a * 4.0f));
    key.sideB = static_cast<int>(std::lround(b * 4.0f));
    key.steps = stepsFor(std::sqrt(a * a + b * b));
    const float turns = angle / (2.0f * kPi);
    key.step = static_cast<int>(std::lround(turns * static_cast<float>(key.steps))) % key.steps;
    if (key.step < 0) key.step += key.steps;
    // The node gives its corners counter-clockwise in its own space (y up); on the frame (y
    // down) that is clockwise, so the sides' cross product is negative unless mirrored.
    key.mirrored = sideA.x * sideB.y - sideA.y * sideB.x > 0;
    return true;
}

void TurnedPictures::makeRoom(std::size_t bytes) {
    if (bytes_ + bytes <= kBudgetBytes) return;
    std::vector<std::pair<unsigned long long, Key>> byAge;
    byAge.reserve(pictures_.size());
    for (const auto& entry : pictures_) byAge.emplace_back(entry.second.lastFrame, entry.first);
    std::sort(byAge.begin(), byAge.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Down to three quarters, so that a level with more pictures than fit does not free one at
    // every new one; what this frame drew stays.
    for (const auto& old : byAge) {
        if (bytes_ + bytes <= kBudgetBytes / 4 * 3 || old.first == frame_) break;
        auto it = pictures_.find(old.second);
        bytes_ -= it->second.bytes;
        release(it->second);
        pictures_.erase(it);
    }
}

TurnedPictures::Picture* TurnedPictures::make(const Key& key, const std::shared_ptr<void>& held,
                                              const SDL_Vertex (&c)[4]) {
    const float angle = 2.0f * kPi * static_cast<float>(key.step) / static_cast<float>(key.steps);
    const float a = static_cast<float>(key.sideA) / 4.0f, b = static_cast<float>(key.sideB) / 4.0f;
    const SDL_FPoint sideA{std::cos(angle) * a, std::sin(angle) * a};
    const float turn = key.mirrored ? -1.0f : 1.0f;
    const SDL_FPoint sideB{turn * std::sin(angle) * b, -turn * std::cos(angle) * b};
    Picture picture;
    picture.width = static_cast<int>(std::ceil(std::fabs(sideA.x) + std::fabs(sideB.x))) + 2;
    picture.height = static_cast<int>(std::ceil(std::fabs(sideA.y) + std::fabs(sideB.y))) + 2;
    // The target and its runs (at most two words a pixel).
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    makeRoom(pixels * 4 * 3);
    picture.target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.width, picture.height);
    if (!picture.target) return nullptr;
    SDL_SetTextureBlendMode(picture.target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.target, SDL_ScaleModeNearest);
    picture.held = held;

    // The quad at the picture's centre, white (the colour is applied when it is copied in).
    const SDL_FPoint first{static_cast<float>(picture.width) / 2 - (sideA.x + sideB.x) / 2,
                           static_cast<float>(picture.height) / 2 - (sideA.y + sideB.y) / 2};
    SDL_Vertex quad[4];
    const SDL_FPoint at[4] = {first,
                              {first.x + sideA.x, first.y + sideA.y},
                              {first.x + sideA.x + sideB.x, first.y + sideA.y + sideB.y},
                              {first.x + sideB.x, first.y + sideB.y}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = at[i];
        quad[i].tex_coord = c[i].tex_coord;
        quad[i].color = SDL_Color{255, 255, 255, 255};
    }
    // The split SdlRenderer gives an upright pair, so SDL scales it as the rectangle it is.
    const SDL_FPoint diagonal = minus(at[2], at[0]);
    static const int alongZeroTwo[6] = {0, 1, 2, 0, 2, 3};
    static const int alongOneThree[6] = {1, 2, 3, 1, 3, 0};
    const int* split = (diagonal.x > 0) == (diagonal.y > 0) ? alongZeroTwo : alongOneThree;

    // Drawn as SDL draws it on the frame, into clear pixels.
    drawIntoClearPixels(renderer_, picture.target, key.texture, quad, 4, split, 6);
    picture.spans = SpanPicture::fromTarget(renderer_, picture.target, picture.width, picture.height);
    picture.bytes = pixels * 4 + (picture.spans ? picture.spans->bytes() : 0);

    bytes_ += picture.bytes;
    ++madeThisFrame_;
    return &(pictures_[key] = std::move(picture));
}

void TurnedPictures::release(Picture& picture) {
    if (picture.target) SDL_DestroyTexture(picture.target);
    picture.target = nullptr;
    picture.spans.reset();
}

bool TurnedPictures::draw(SDL_Texture* texture, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4],
                          const FrameSurface& frame, const std::function<void()>& beforeCopy) {
    Key key;
    if (!keyFor(texture, corners, key)) return false;
    auto kept = pictures_.find(key);
    Picture* picture = kept == pictures_.end() ? nullptr : &kept->second;
    if (!picture) {
        if (madeThisFrame_ >= kMadePerFrame) return false;
        picture = make(key, held, corners);
        if (!picture) return false;
    }
    picture->lastFrame = frame_;
    beforeCopy();
    // The quad's centre is the picture's; the picture lands on the nearest whole pixel.
    const float centreX = (corners[0].position.x + corners[2].position.x) / 2;
    const float centreY = (corners[0].position.y + corners[2].position.y) / 2;
    const SDL_Rect to{static_cast<int>(std::lround(centreX - static_cast<float>(picture->width) / 2)),
                      static_cast<int>(std::lround(centreY - static_cast<float>(picture->height) / 2)), picture->width,
                      picture->height};
    const SDL_Color colour = corners[0].color;
    if (picture->spans && frame.ready()) {
        frame.blend(*picture->spans, SDL_Rect{0, 0, picture->width, picture->height}, to.x, to.y, colour);
        return true;
    }
    SDL_SetTextureColorMod(picture->target, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(picture->target, colour.a);
    SDL_RenderCopy(renderer_, picture->target, nullptr, &to);
    return true;
}

void TurnedPictures::clear() {
    for (auto& entry : pictures_) release(entry.second);
    pictures_.clear();
    bytes_ = 0;
}

}  // namespace engine
