/*
 * Advances one process-wide 48-bit state per draw, so the same seed and the same order of calls
 * repeat the same numbers.
 */
#include "engine/base/Random.h"

namespace engine {

uint64_t Random::state_ = 0x1234ABCD330EULL;  // srand48 (0) equivalent start
bool Random::locked_ = false;

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Random::seed(long seedValue) {
    if (locked_) return;
    // seed(1) gives 0x1330E.
    state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330E) & kMask;
}

uint64_t Random::step() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

// Dropping 17 of 48 bits leaves the top 31.
long Random::nextLong() { return static_cast<long>(step() >> 17); }

double Random::nextFraction() { return static_cast<double>(step()) / static_cast<double>(1ULL << 48); }

int Random::range(int lo, int hi) {
    // Returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    // For range(1, 6), a draw of 13 gives 1 + 13 % 6 = 2.
    return lo + static_cast<int>(nextLong() % (hi - lo + 1));
}

void Random::lockSeed(bool locked) { locked_ = locked; }
bool Random::seedLocked() { return locked_; }

}  // namespace engine
