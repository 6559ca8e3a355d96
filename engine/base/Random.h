// engine/base/Random.h -- the random seam: the game's way to the current engine context's
// random numbers (RandomSource), seedable and lockable so a run can be replayed.
#pragma once

namespace engine {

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

    Random() = delete;
};

}  // namespace engine
