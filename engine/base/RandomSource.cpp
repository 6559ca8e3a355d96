/*
 * Steps a 48-bit state once per draw; equal seeds and equal call orders replay equal numbers.
 */
#include "engine/base/RandomSource.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void RandomSource::seed(long seedValue) {
    if (locked_) return;
    // Seed 1 gives state 0x1330E.
    state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330E) & kMask;
}

uint64_t RandomSource::step() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

// Dropping 17 of 48 bits leaves the top 31.
long RandomSource::nextLong() { return static_cast<long>(step() >> 17); }

double RandomSource::nextFraction() { return static_cast<double>(step()) / static_cast<double>(1ULL << 48); }

int RandomSource::range(int lo, int hi) {
    // An empty or single-value range draws nothing, so the sequence does not advance.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(nextLong() % (hi - lo + 1));
}

}  // namespace engine
