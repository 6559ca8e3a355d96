// engine/base/RandomSource.h -- one engine context's random numbers (Context::random()): the C
// library's 48-bit generator, held here so that tests and the bot can fix the seed and replay a
// game exactly. The game reaches it through Random.
#pragma once

#include <cstdint>

namespace engine {

// The same linear congruential generator as srand48 / lrand48 / drand48.
class RandomSource {
public:
    // srand48: the seed's low 32 bits become the high bits of the state.
    void seed(long seedValue);
    // lrand48: a non-negative integer below 2^31.
    long nextLong();
    // drand48: a fraction in [0, 1).
    double nextFraction();
    // An integer in [lo, hi], drawn from nextLong().
    int range(int lo, int hi);

    // When set, seed() calls are ignored so a test or the bot keeps its own seed even though
    // the game reseeds from the clock.
    void lockSeed(bool locked) { locked_ = locked; }
    bool seedLocked() const { return locked_; }

private:
    uint64_t state_ = 0x1234ABCD330EULL;  // srand48 (0) equivalent start
    bool locked_ = false;
    uint64_t step();
};

}  // namespace engine
