/*
 * Keeps pairs of pictures flattened into one, keyed by the two addresses and their offset. On a
 * miss, find weighs the pair's size and the frame's allowance, has compose blend the pixels, and
 * lets makeRoom drop old entries before the new one goes in. beginFrame has to run once per frame,
 * because frame_ dates each entry's last use and madeThisFrame_ limits the new work.
 */
#include "engine/render/sdl2/ComposedPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// `above` over `below`, both of straight alpha: what blending below and then above onto a frame
// leaves there, as one picture.
uint32_t over(uint32_t below, uint32_t above) {
    const uint32_t aboveAlpha = above >> 24, belowAlpha = below >> 24;
    // These shortcuts also leave both alphas above zero for the code below, so its division by
    // alpha is never by zero.
    if (aboveAlpha == 255 || belowAlpha == 0) return above;
    if (aboveAlpha == 0) return below;
    const float a = static_cast<float>(aboveAlpha) / 255.0f, b = static_cast<float>(belowAlpha) / 255.0f;
    const float alpha = a + b * (1 - a);
    uint32_t out = static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // Dividing by the joint alpha makes the colour straight again. With both alphas 128, the
        // joint alpha is about 0.752, stored as 192, and a channel of 200 over 100 becomes 167.
        const float colour = (static_cast<float>((above >> shift) & 0xffu) * a +
                              static_cast<float>((below >> shift) & 0xffu) * b * (1 - a)) /
                             alpha;
        out |= static_cast<uint32_t>(std::min(255L, std::lround(colour))) << shift;
    }
    return out;
}

std::shared_ptr<const SpanPicture> compose(const SpanPicture& below, const SpanPicture& above, int dx, int dy) {
    // The shared canvas starts at the smaller of the two top lefts. For two pictures 10 wide and
    // dx -3, left is -3 and width is 13, so below's pixels move 3 columns right.
    const int left = std::min(0, dx), top = std::min(0, dy);
    const int width = std::max(below.width(), dx + above.width()) - left;
    const int height = std::max(below.height(), dy + above.height()) - top;
    std::vector<uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto at = [&out, width](int x, int y) -> uint32_t& {
        return out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    const std::vector<uint32_t> first = below.pixels(), second = above.pixels();
    for (int y = 0; y < below.height(); ++y)
        for (int x = 0; x < below.width(); ++x)
            at(x - left, y - top) = first[static_cast<std::size_t>(y * below.width() + x)];
    for (int y = 0; y < above.height(); ++y)
        for (int x = 0; x < above.width(); ++x) {
            uint32_t& pixel = at(x + dx - left, y + dy - top);
            pixel = over(pixel, second[static_cast<std::size_t>(y * above.width() + x)]);
        }
    return std::make_shared<const SpanPicture>(out.data(), width, height, width);
}

}  // namespace

std::size_t ComposedPictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.below);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(k.above));
    // Different offsets can fold into one number, as (0, 4099) and (1, 0) do; operator== still
    // tells such keys apart.
    mix(static_cast<std::size_t>(k.dx * 4099 + k.dy));
    return h;
}

void ComposedPictures::beginFrame() {
    ++frame_;
    madeThisFrame_ = 0;
}

void ComposedPictures::clear() {
    entries_.clear();
    bytes_ = 0;
}

void ComposedPictures::makeRoom(std::size_t bytes) {
    if (bytes_ + bytes <= kBudgetBytes) return;
    std::vector<std::pair<unsigned long long, Key>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& entry : entries_) byAge.emplace_back(entry.second.lastFrame, entry.first);
    std::sort(byAge.begin(), byAge.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Down to three quarters, and never what this frame blended.
    for (const auto& old : byAge) {
        // Entries come oldest first, so once one from this frame turns up the rest are from it
        // too, and the total may then stay over the budget. Going down to 24 of the 32 MiB leaves
        // slack, so the next few pictures need no new sort.
        if (bytes_ + bytes <= kBudgetBytes / 4 * 3 || old.first == frame_) break;
        auto it = entries_.find(old.second);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

std::shared_ptr<const SpanPicture> ComposedPictures::find(const std::shared_ptr<const SpanPicture>& below,
                                                          const std::shared_ptr<const SpanPicture>& above, int dx,
                                                          int dy) {
    const Key key{below.get(), above.get(), dx, dy};
    auto kept = entries_.find(key);
    if (kept != entries_.end()) {
        kept->second.lastFrame = frame_;
        return kept->second.composed;
    }
    const double width = std::max(below->width(), dx + above->width()) - std::min(0, dx);
    const double height = std::max(below->height(), dy + above->height()) - std::min(0, dy);
    const double larger = std::max(static_cast<double>(below->width()) * below->height(),
                                   static_cast<double>(above->width()) * above->height());
    // The box around both may be at most half as large again as the larger picture. Two 10 by 10
    // pictures pass at dx 5, with 150 pixels, but not at dx 6, with 160. A pair refused for its
    // size uses up none of the frame's allowance.
    if (width * height > kMostGrowth * larger || madeThisFrame_ >= kMadePerFrame) return nullptr;
    ++madeThisFrame_;
    Entry entry{below, above, compose(*below, *above, dx, dy), 0, frame_};
    entry.bytes = entry.composed->bytes();
    makeRoom(entry.bytes);
    bytes_ += entry.bytes;
    return entries_.emplace(key, std::move(entry)).first->second.composed;
}

}  // namespace engine
