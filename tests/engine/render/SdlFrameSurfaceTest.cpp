// Kept pictures blended straight onto the software renderer's frame surface must land where
// SDL's own copy of the same picture lands, with the same pixels, whatever the renderer's
// viewport and clip; a surface laid out otherwise, or a picture being drawn, is left to SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/sdl2/FrameSurface.h"
#include "engine/render/sdl2/SpanPicture.h"

using namespace engine;

namespace {

// One picture is drawn onto two surfaces that start out identical, by SDL_RenderCopy on one and by
// FrameSurface::blend on the other, and the results are compared pixel for pixel. A FrameSurface
// is first given the surface through beginFrame, then asked through ready whether it may write
// there, and only then told to blend. The other tests cover when ready must refuse and when
// copyOver may replace the whole surface.
constexpr int kWidth = 120, kHeight = 90, kSide = 31;

// A software renderer drawing on its own surface of the given layout, filled with noise.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Canvas(uint32_t format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        // The fixed seed gives every canvas the same noise, so two canvases can differ only by
        // what was drawn on them.
        std::mt19937 random(4);
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = random() | 0xff000000u;
    }
    ~Canvas() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Copies the rows as one block, which relies on them having no padding: 120 pixels of 4 bytes
    // make a pitch of 480.
    std::vector<uint32_t> pixels() const {
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return std::vector<uint32_t>(p, p + kWidth * kHeight);
    }
};

// A round picture with a soft edge and an opaque middle, of straight alpha.
std::vector<uint32_t> roundPicture() {
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The distance stays squared. Alpha is 255 below 120, then falls from 240 at 120 to 2
            // at 239, and is 0 beyond, as in the corners at 450.
            const int dx = x - kSide / 2, dy = y - kSide / 2, distance = dx * dx + dy * dy;
            const uint32_t alpha = distance < 120   ? 255
                                   : distance < 240 ? static_cast<uint32_t>(480 - distance * 2)
                                                    : 0;
            // Coordinates end at 30, so the colour steps reach 240 at most and stay within their
            // byte. Colour is not multiplied by alpha, so even transparent pixels carry some.
            pixels[static_cast<std::size_t>(y * kSide + x)] =
                alpha << 24 | static_cast<uint32_t>(x * 8) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x40u;
        }
    return pixels;
}

struct Case {
    std::string name;
    SDL_Rect viewport;  // w 0: the whole surface
    SDL_Rect clip;      // w 0: none
    int x, y;           // where the picture goes, in viewport pixels
    SDL_Color mod;
};

// A null rectangle lifts the limit. SDL takes the clip relative to the viewport, so the two
// offsets add up.
void setUp(SDL_Renderer* renderer, const Case& c) {
    SDL_RenderSetViewport(renderer, c.viewport.w > 0 ? &c.viewport : nullptr);
    SDL_RenderSetClipRect(renderer, c.clip.w > 0 ? &c.clip : nullptr);
}

TEST(SdlFrameSurfaceTest, APictureLandsAsSdlsCopyOfItWhateverTheViewportAndClip) {
    // For the clip inside a viewport, the clip covers columns 20 to 59 and rows 18 to 47 of the
    // surface. The picture starts at column 35, row 30, so 25 columns and 18 rows of it show.
    const Case cases[] = {
        {"the whole surface", {0, 0, 0, 0}, {0, 0, 0, 0}, 40, 30, {255, 255, 255, 255}},
        {"over the left and top edges", {0, 0, 0, 0}, {0, 0, 0, 0}, -12, -9, {255, 255, 255, 255}},
        {"over the right and bottom edges",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         kWidth - 10,
         kHeight - 14,
         {255, 255, 255, 255}},
        {"a viewport moved in", {15, 10, 80, 60}, {0, 0, 0, 0}, 70, -5, {255, 255, 255, 255}},
        {"a clip inside it", {15, 10, 80, 60}, {5, 8, 40, 30}, 20, 20, {255, 255, 255, 255}},
        {"a clip, tinted and faded", {0, 0, 0, 0}, {30, 20, 25, 41}, 28, 25, {230, 120, 60, 140}},
    };
    std::vector<uint32_t> pixels = roundPicture();
    const SpanPicture spans(pixels.data(), kSide, kSide, kSide);
    for (const Case& c : cases) {
        Canvas bySdl(SDL_PIXELFORMAT_ARGB8888), byOurs(SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(bySdl.renderer && byOurs.renderer) << SDL_GetError();
        SDL_Texture* texture =
            SDL_CreateTexture(bySdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        setUp(bySdl.renderer, c);
        const SDL_Rect to{c.x, c.y, kSide, kSide};
        SDL_RenderCopy(bySdl.renderer, texture, nullptr, &to);
        // SDL may hold drawing commands back, and the surface is read directly below, so they must
        // be carried out first.
        SDL_RenderFlush(bySdl.renderer);
        SDL_DestroyTexture(texture);

        FrameSurface frame(byOurs.renderer);
        frame.beginFrame(byOurs.surface);
        setUp(byOurs.renderer, c);
        ASSERT_TRUE(frame.ready()) << c.name;
        // The position is relative to the viewport, just as for SDL's copy: x 70 in a viewport
        // starting at 15 has to land in column 85.
        frame.blend(spans, SDL_Rect{0, 0, kSide, kSide}, c.x, c.y, c.mod);
        // No tolerance is allowed, so the blend must also round as SDL does.
        EXPECT_TRUE(bySdl.pixels() == byOurs.pixels()) << c.name;
    }
}

TEST(SdlFrameSurfaceTest, OtherLayoutsAndPicturesBeingDrawnAreLeftToSdl) {
    // Both layouts have 32 bits a pixel, so the pixel size alone cannot tell them apart.
    Canvas swapped(SDL_PIXELFORMAT_ABGR8888), plain(SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(swapped.renderer && plain.renderer) << SDL_GetError();
    FrameSurface onSwapped(swapped.renderer);
    onSwapped.beginFrame(swapped.surface);
    EXPECT_FALSE(onSwapped.ready()) << "red and blue would change places";
    FrameSurface none(plain.renderer);
    none.beginFrame(nullptr);
    EXPECT_FALSE(none.ready());

    FrameSurface frame(plain.renderer);
    frame.beginFrame(plain.surface);
    EXPECT_TRUE(frame.ready());
    SDL_Texture* target =
        SDL_CreateTexture(plain.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
    ASSERT_NE(target, nullptr);
    // There is no new beginFrame from here on, so ready has to look at the renderer's present
    // state each time.
    SDL_SetRenderTarget(plain.renderer, target);
    EXPECT_FALSE(frame.ready()) << "a picture is being drawn, not the frame";
    // Back on the surface, the scale is the only thing left that can make ready refuse.
    SDL_SetRenderTarget(plain.renderer, nullptr);
    SDL_RenderSetScale(plain.renderer, 2, 2);
    EXPECT_FALSE(frame.ready()) << "the renderer scales what it draws";
    SDL_DestroyTexture(target);
}

TEST(SdlFrameSurfaceTest, AFramePictureIsCopiedOverTheWholeSurfaceOnlyWhenTheSizesAgree) {
    Canvas canvas(SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(canvas.renderer) << SDL_GetError();
    FrameSurface frame(canvas.renderer);
    frame.beginFrame(canvas.surface);
    std::vector<uint32_t> picture(kWidth * kHeight);
    // The largest product, 10799 * 977 = 10550623, fits in 24 bits, so alpha stays 255 and every
    // pixel differs, which would expose a shifted copy.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0xff000000u | static_cast<uint32_t>(i * 977);
    const std::vector<uint32_t> before = canvas.pixels();
    EXPECT_FALSE(frame.copyOver(picture, kWidth - 1, kHeight));
    // The stated size agrees here but the picture holds no pixels, so the pixel count must be
    // checked too.
    EXPECT_FALSE(frame.copyOver(std::vector<uint32_t>(), kWidth, kHeight));
    // A refused copy must not have touched any pixel.
    EXPECT_TRUE(canvas.pixels() == before);
    EXPECT_TRUE(frame.copyOver(picture, kWidth, kHeight));
    EXPECT_TRUE(canvas.pixels() == picture);
}

}  // namespace
