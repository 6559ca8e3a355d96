// engine/render/sdl2/ComposedPictures.h -- for FrameSurface: two small kept pictures that are
// blended onto the frame one right after the other where they overlap (a ball's shadow, then
// the ball), kept as one picture of the two already blended together. The frame then blends
// each of their pixels once, in one pass, instead of the shadow's and then the ball's; what
// differs is only the rounding of the two blends (a level or two of a channel).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/render/sdl2/SpanPicture.h"

namespace engine {

class ComposedPictures {
public:
    // A new frame: the budget of pictures composed afresh starts again.
    void beginFrame();
    // `above` blended over `below` with its top left (dx, dy) from below's, as one picture whose
    // top left is (min(0, dx), min(0, dy)) from below's; composed now when not kept yet. Null
    // when the two are not worth composing (too far apart, too large) or this frame's budget of
    // new pictures is spent: the caller blends them one by one.
    std::shared_ptr<const SpanPicture> find(const std::shared_ptr<const SpanPicture>& below,
                                            const std::shared_ptr<const SpanPicture>& above, int dx, int dy);
    void clear();
    std::size_t kept() const { return entries_.size(); }

    // A picture this much larger than the larger of the two is not worth keeping.
    static constexpr double kMostGrowth = 1.5;
    // What the composed pictures may take in all; the ones used longest ago make room.
    static constexpr std::size_t kBudgetBytes = 32u << 20;
    // Pictures composed afresh in one frame at most (the first frames of a level meet many).
    static constexpr int kMadePerFrame = 48;

private:
    struct Key {
        const SpanPicture* below = nullptr;
        const SpanPicture* above = nullptr;
        int dx = 0, dy = 0;
        bool operator==(const Key& other) const {
            return below == other.below && above == other.above && dx == other.dx && dy == other.dy;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        // The two are held so that no other picture takes their place in memory (and key).
        std::shared_ptr<const SpanPicture> below, above, composed;
        std::size_t bytes = 0;
        unsigned long long lastFrame = 0;
    };
    void makeRoom(std::size_t bytes);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    unsigned long long frame_ = 1;
    int madeThisFrame_ = 0;
};

}  // namespace engine
