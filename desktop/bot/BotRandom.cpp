#include "BotRandom.h"

#include <cmath>

namespace {
// The 48-bit linear congruential generator of drand48, on a state of the bot's own.
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
constexpr uint64_t kBotSalt = 0xB07;  // so the bot's first draws are not the game's for the same seed
}  // namespace

BotRandom::BotRandom(long seed)
    : state_((((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) ^ (kBotSalt << 32)) & kMask) {}

double BotRandom::fraction() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

double BotRandom::gaussian() {
    // Box-Muller, one of the pair; 1 - u keeps the logarithm away from 0.
    const double u = 1.0 - fraction();
    const double v = fraction();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

bool BotRandom::chance(double p) {
    if (p <= 0.0) return false;
    if (p >= 1.0) return true;
    return fraction() < p;
}
