// engine/base/Random.h -- the random seam: the C library's 48-bit generator, made seedable.
#pragma once

#include <cstdint>

namespace engine {

// The same linear congruential generator as srand48 / lrand48 / drand48, held here so that
// tests and the bot can fix the seed and replay a game exactly.
class Random {
public:
    // srand48: the seed's low 32 bits become the high bits of the state.
    static void seed(long seedValue);
    // lrand48: a non-negative integer below 2^31.
    static long nextLong();
    // drand48: a fraction in [0, 1).
    static double nextFraction();
    // An integer in [lo, hi], drawn from nextLong().
    static int range(int lo, int hi);

    // When set, seed() calls are ignored so a test or the bot keeps its own seed even though
    // the game reseeds from the clock.
    static void lockSeed(bool locked);
    static bool seedLocked();

private:
    static uint64_t state_;
    static bool locked_;
    static uint64_t step();
};

}  // namespace engine
