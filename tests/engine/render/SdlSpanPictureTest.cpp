// The kept pictures' own blitter must give the frame exactly the pixels SDL's blit gives it:
// against a blend written out plainly and against SDL_BlitSurface itself, for pictures with
// clear, opaque and partly clear runs of every length, odd widths, tints and fades, clipped at
// every edge of the frame and of a clip rectangle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/sdl2/SpanPicture.h"

using namespace engine;

namespace {

// Both sizes are odd, so runs reach the right edge at uneven lengths. Rows are packed: the width
// is also the row stride in every index calculation on the target.
constexpr int kTargetWidth = 151, kTargetHeight = 37;

int channelOf(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); }

// SDL's blend of one pixel written out channel by channel from the straight source.
uint32_t referenceBlend(uint32_t target, uint32_t source, SDL_Color mod) {
    // One channel below 255 is enough to choose the second formula, and the two round differently.
    // Source 255 at alpha 128 adds 255 * 128 >> 8 = 127 in the plain blend but 255 * 128 / 255 =
    // 128 in the tinted one.
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    int alpha = channelOf(source, 24);
    // Ordered by shift, so that index c matches bits 8 * c: blue, green, red, alpha.
    const int tint[4] = {mod.b, mod.g, mod.r, 255};
    uint32_t out = 0;
    if (!tinted) {
        // Clear and opaque pixels need their own exits because the shift loses a step at the ends:
        // a target value of 200 under alpha 0 would become 200 * 255 >> 8 = 199.
        if (alpha == 0) return target;
        if (alpha == 255) return source;
        for (int c = 0; c < 4; ++c) {
            // For the alpha channel the source counts as 255, so the result is coverage rather
            // than alpha squared. Alpha 128 over an opaque target gives 127 + 126 = 253.
            const int s = c == 3 ? 255 : channelOf(source, 8 * c), d = channelOf(target, 8 * c);
            out |= static_cast<uint32_t>((s * alpha >> 8) + (d * (255 - alpha) >> 8)) << (8 * c);
        }
        return out;
    }
    // The fade scales alpha first, and the scaled value then weighs both source and target: 200
    // with a fade of 128 becomes 100.
    alpha = alpha * mod.a / 255;
    for (int c = 0; c < 3; ++c) {
        // Each division truncates on its own, so their order is part of the expected result.
        // Source 100 with tint 120 becomes 47, and at alpha 128 it adds 23.
        const int s = channelOf(source, 8 * c) * tint[c] / 255, d = channelOf(target, 8 * c);
        out |= static_cast<uint32_t>(s * alpha / 255 + d * (255 - alpha) / 255) << (8 * c);
    }
    return out | static_cast<uint32_t>(alpha + channelOf(target, 24) * (255 - alpha) / 255) << 24;
}

// A picture whose rows mix clear, opaque and partly clear stretches of many lengths.
std::vector<uint32_t> mixedPicture(int width, int height, unsigned seed) {
    // A fixed seed gives the same picture on each run, so a reported pixel can be reproduced.
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t i = 0;
    while (i < pixels.size()) {
        // Opaque stretches long enough to be copied, and short ones.
        const int kind = static_cast<int>(random() % 3);
        // Opaque stretches are 1 to 90 pixels long, the other kinds 1 to 19. The fill ignores row
        // ends, so a stretch can be cut by the picture's edge and go on at the start of the next
        // row.
        const std::size_t length = 1 + random() % (kind == 1 ? 90 : 19);
        for (std::size_t k = 0; k < length && i < pixels.size(); ++k, ++i) {
            // Partly clear alphas stay within 1 to 254, apart from the other two kinds. Clear
            // pixels get random colours as well, so a blend that let their colour through would
            // show.
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
            pixels[i] = alpha << 24 | (random() & 0xffffffu);
        }
    }
    return pixels;
}

// Alpha is random too, which makes the comparison cover the target's alpha channel as well as its
// colours.
std::vector<uint32_t> noise(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) p = random();
    return pixels;
}

struct Placement {
    std::string name;
    SDL_Rect source;  // of the picture
    int x, y;         // where the source's top left lands
    SDL_Rect clip;    // of the target
};

// The picture is 97 x 17; the target 151 x 37.
const SDL_Rect kWholePicture{0, 0, 97, 17};
const SDL_Rect kWholeTarget{0, 0, kTargetWidth, kTargetHeight};
// Offsets are chosen to leave part of the picture visible, except in the case wholly outside. At x
// = -9 columns 9 to 96 land on target columns 0 to 87; at x = 144 just the first seven columns
// fit.
const Placement kPlacements[] = {
    {"inside", kWholePicture, 20, 10, kWholeTarget},
    {"past the left edge", kWholePicture, -9, 5, kWholeTarget},
    {"past the right edge", kWholePicture, kTargetWidth - 7, 5, kWholeTarget},
    {"past the top edge", kWholePicture, 30, -11, kWholeTarget},
    {"past the bottom edge", kWholePicture, 30, kTargetHeight - 4, kWholeTarget},
    {"over a corner", kWholePicture, -5, -6, kWholeTarget},
    {"wholly outside", kWholePicture, kTargetWidth + 3, 2, kWholeTarget},
    {"a part of it", SDL_Rect{5, 3, 11, 9}, 12, 14, kWholeTarget},
    {"a part reaching past the picture", SDL_Rect{-4, -2, 120, 30}, 6, 4, kWholeTarget},
    {"clipped at the clip's left and top", kWholePicture, 8, 6, SDL_Rect{15, 11, 90, 20}},
    {"clipped at the clip's right and bottom", kWholePicture, 30, 20, SDL_Rect{10, 5, 71, 22}},
    {"inside a one-pixel clip", kWholePicture, 20, 10, SDL_Rect{25, 15, 1, 1}},
};

const SDL_Color kPlain{255, 255, 255, 255};
const SDL_Color kMods[] = {
    {255, 255, 255, 255},  // plain
    {255, 255, 255, 128},  // faded
    {200, 120, 40, 255},   // tinted
    {90, 255, 170, 30},    // tinted and faded
};

// Labels a failure with the placement and all four modulation values, the last being the fade.
std::string describe(const Placement& p, SDL_Color mod) {
    return p.name + ", tint " + std::to_string(mod.r) + "," + std::to_string(mod.g) + "," + std::to_string(mod.b) +
           "," + std::to_string(mod.a);
}

// Where the picture's pixels land, as SDL's blit clips them.
std::vector<uint32_t> referenceDraw(const std::vector<uint32_t>& target, const std::vector<uint32_t>& picture,
                                    const Placement& p, SDL_Color mod) {
    std::vector<uint32_t> out = target;
    for (int py = p.source.y; py < p.source.y + p.source.h; ++py)
        for (int px = p.source.x; px < p.source.x + p.source.w; ++px) {
            // The offset is taken from the unclipped source corner, so cutting the source does not
            // shift what remains. With source (-4, -2) placed at (6, 4), picture pixel (0, 0)
            // lands at (10, 6).
            const int tx = px - p.source.x + p.x, ty = py - p.source.y + p.y;
            const bool inPicture = px >= 0 && py >= 0 && px < kWholePicture.w && py < kWholePicture.h;
            const bool inClip =
                tx >= p.clip.x && ty >= p.clip.y && tx < p.clip.x + p.clip.w && ty < p.clip.y + p.clip.h;
            if (!inPicture || !inClip) continue;
            uint32_t& d = out[static_cast<std::size_t>(ty * kTargetWidth + tx)];
            d = referenceBlend(d, picture[static_cast<std::size_t>(py * kWholePicture.w + px)], mod);
        }
    return out;
}

// Both surfaces wrap the vectors' memory instead of owning pixels, so the blit writes straight
// into the returned copy. The picture is taken by value because SDL wants a pointer to writable
// pixels.
std::vector<uint32_t> sdlDraw(const std::vector<uint32_t>& target, std::vector<uint32_t> picture, const Placement& p,
                              SDL_Color mod, uint32_t format) {
    std::vector<uint32_t> out = target;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kWholePicture.w, kWholePicture.h, 32,
                                                           kWholePicture.w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kTargetWidth, kTargetHeight, 32, kTargetWidth * 4, format);
    EXPECT_TRUE(from && onto) << SDL_GetError();
    if (from && onto) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(from, mod.r, mod.g, mod.b);
        SDL_SetSurfaceAlphaMod(from, mod.a);
        SDL_SetClipRect(onto, &p.clip);
        // SDL reads just the position of the target rectangle and writes the clipped result back
        // into it, hence local rectangles instead of the shared placement.
        SDL_Rect source = p.source, to{p.x, p.y, 0, 0};
        SDL_BlitSurface(from, &source, onto, &to);
    }
    // Freeing a null surface does nothing, so this also serves a failed creation. The wrapped
    // pixels stay with their vectors.
    SDL_FreeSurface(from);
    SDL_FreeSurface(onto);
    return out;
}

SpanPicture::Placement placed(const Placement& p) {
    SpanPicture::Placement at;
    at.clip = p.clip;
    at.source = p.source;
    at.x = p.x;
    at.y = p.y;
    return at;
}

// Blends onto a copy, so that each placement and tint starts from the same target and can be
// compared with the other two draws.
std::vector<uint32_t> spanDraw(const std::vector<uint32_t>& target, const std::vector<uint32_t>& picture,
                               const Placement& p, SDL_Color mod) {
    std::vector<uint32_t> out = target;
    SpanPicture spans(picture.data(), kWholePicture.w, kWholePicture.h, kWholePicture.w);
    spans.blendOnto(out.data(), kTargetWidth, placed(p), mod);
    return out;
}

// The first pixel where two frames differ, in words (the mask picks the channels compared).
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t mask) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] & mask) != (b[i] & mask)) {
            char text[96];
            // The index is turned into column and row: 310 is reported as pixel 8,2.
            std::snprintf(text, sizeof text, "pixel %zu,%zu: %08x against %08x", i % kTargetWidth, i / kTargetWidth,
                          a[i], b[i]);
            return text;
        }
    // Equal frames give an empty string, so tests compare with "" and a failure prints the
    // differing pixel itself.
    return "";
}

// Every test runs with each blending loop the processor has.
class SdlSpanPictureTest : public ::testing::TestWithParam<SpanLoop> {
protected:
    void SetUp() override {
        // The choice of loop holds beyond this call, so it is made before each test; a refused
        // loop skips the test instead of running another loop under its name.
        if (!useSpanLoop(GetParam())) GTEST_SKIP() << "this processor lacks the loop";
    }
    void TearDown() override {
        // Puts back AVX2 where it is available and the portable loop otherwise, so a portable run
        // does not decide the loop for later tests.
        if (!useSpanLoop(SpanLoop::Avx2)) useSpanLoop(SpanLoop::Portable);
    }
};

INSTANTIATE_TEST_SUITE_P(Loops, SdlSpanPictureTest, ::testing::Values(SpanLoop::Portable, SpanLoop::Avx2),
                         [](const ::testing::TestParamInfo<SpanLoop>& info) {
                             return info.param == SpanLoop::Avx2 ? std::string("Avx2") : std::string("Portable");
                         });

// Compares all 32 bits for twelve placements with four tints each, on one shared picture and
// target.
TEST_P(SdlSpanPictureTest, BlendsAsTheWrittenOutBlendAtEveryEdgeAndTint) {
    const std::vector<uint32_t> picture = mixedPicture(kWholePicture.w, kWholePicture.h, 7);
    const std::vector<uint32_t> target = noise(static_cast<std::size_t>(kTargetWidth * kTargetHeight), 11);
    for (const Placement& p : kPlacements)
        for (SDL_Color mod : kMods)
            EXPECT_EQ(
                firstDifference(spanDraw(target, picture, p, mod), referenceDraw(target, picture, p, mod), 0xffffffffu),
                "")
                << describe(p, mod);
}

// Checks against SDL itself, which also guards the written-out blend from sharing a mistake with
// the blitter. The seeds differ from the previous test's, so other run lengths meet the edges.
TEST_P(SdlSpanPictureTest, GivesTheFrameWhatSdlsBlitGivesIt) {
    const std::vector<uint32_t> picture = mixedPicture(kWholePicture.w, kWholePicture.h, 3);
    const std::vector<uint32_t> target = noise(static_cast<std::size_t>(kTargetWidth * kTargetHeight), 5);
    for (const Placement& p : kPlacements)
        for (SDL_Color mod : kMods) {
            EXPECT_EQ(firstDifference(spanDraw(target, picture, p, mod),
                                      sdlDraw(target, picture, p, mod, SDL_PIXELFORMAT_ARGB8888), 0xffffffffu),
                      "")
                << describe(p, mod) << " (onto ARGB8888)";
            // A window's surface has no alpha: only the colours count there.
            EXPECT_EQ(firstDifference(spanDraw(target, picture, p, mod),
                                      sdlDraw(target, picture, p, mod, SDL_PIXELFORMAT_RGB888), 0x00ffffffu),
                      "")
                << describe(p, mod) << " (onto RGB888)";
        }
}

TEST_P(SdlSpanPictureTest, EveryAlphaOverEveryTargetValueMatchesTheWrittenOutBlend) {
    // One row per target value; along it every alpha (and a colour that varies with it), in runs
    // long and short enough for every width of the blend loop.
    std::vector<uint32_t> picture(256 * 256);
    // Row a holds alpha a throughout while s varies the colour along it; a = 128, s = 10 gives
    // 0x800af546. Row 0 is thus one clear run and row 255 one opaque run, each 256 pixels long.
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t s = 0; s < 256; ++s) picture[a * 256 + s] = a << 24 | s << 16 | (255 - s) << 8 | (s * 7 & 255);
    for (SDL_Color mod : kMods) {
        // Steps of 15 give 18 target values and hit both 0 and 255 exactly.
        for (uint32_t d = 0; d < 256; d += 15) {
            // The channels differ from each other, so swapped ones would show: d = 15 gives
            // 0x0ff00f2d.
            std::vector<uint32_t> target(256 * 256, d << 24 | (255 - d) << 16 | d << 8 | (d * 3 & 255));
            std::vector<uint32_t> expected = target;
            // Must be worked out before blendOnto, which overwrites the target in place.
            for (std::size_t i = 0; i < target.size(); ++i) expected[i] = referenceBlend(target[i], picture[i], mod);
            SpanPicture spans(picture.data(), 256, 256, 256);
            spans.blendOnto(target.data(), 256, placed(Placement{"", {0, 0, 256, 256}, 0, 0, {0, 0, 256, 256}}), mod);
            ASSERT_EQ(target, expected) << "target value " << d << ", tint alpha " << int(mod.a);
        }
    }
}

TEST_P(SdlSpanPictureTest, ClearPicturesKeepNothingAndOddWidthsKeepEveryPixel) {
    // White with zero alpha: any colour that leaked through would change the noise below.
    const std::vector<uint32_t> clear(9 * 5, 0x00ffffffu);
    SpanPicture none(clear.data(), 9, 5, 9);
    std::vector<uint32_t> target = noise(9 * 5, 1);
    const std::vector<uint32_t> before = target;
    none.blendOnto(target.data(), 9, placed(Placement{"", {0, 0, 9, 5}, 0, 0, {0, 0, 9, 5}}), kPlain);
    EXPECT_EQ(target, before);
    // Widths from a single pixel up to 33 leave odd remainders, so the last pixels of a row cannot
    // be covered by even-sized steps alone.
    for (int width : {1, 3, 7, 9, 33}) {
        const std::vector<uint32_t> opaque = noise(static_cast<std::size_t>(width) * 2, static_cast<unsigned>(width));
        std::vector<uint32_t> solid(opaque.size());
        // Alpha is forced to 255, and with the plain tint an opaque pixel replaces its target, so
        // the output must equal the picture bit for bit.
        for (std::size_t i = 0; i < opaque.size(); ++i) solid[i] = opaque[i] | 0xff000000u;
        SpanPicture spans(solid.data(), width, 2, width);
        std::vector<uint32_t> out(solid.size(), 0xff000000u);
        spans.blendOnto(out.data(), width, placed(Placement{"", {0, 0, width, 2}, 0, 0, {0, 0, width, 2}}), kPlain);
        EXPECT_EQ(out, solid) << "width " << width;
    }
}

}  // namespace
