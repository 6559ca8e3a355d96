// The random source must give exactly what the C library's 48-bit generator gives, so a seed
// replays a game the same way everywhere.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"

using engine::Random;

TEST(RandomTest, MatchesTheCLibraryGeneratorForSeveralSeeds) {
    Random::lockSeed(false);
    // Only a seed's low 32 bits count, so one wider than a 32-bit long (WebAssembly's) seeds the
    // same everywhere.
    for (long long wide : {0LL, 1LL, 42LL, 12345LL, -7LL, 0x7fffffffLL, 1741338300LL, 0x1234567890LL}) {
        SCOPED_TRACE(wide);
        const long seed = static_cast<long>(wide);
        Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 200; ++i) {
            // Interleaved, as the game mixes both kinds of draw.
            if (i % 3 == 2) {
                ASSERT_EQ(Random::nextFraction(), drand48()) << "draw " << i;
            } else {
                ASSERT_EQ(Random::nextLong(), lrand48()) << "draw " << i;
            }
        }
    }
}

TEST(RandomTest, FractionsStayInTheHalfOpenUnitRangeAndRangesInTheirBounds) {
    Random::lockSeed(false);
    Random::seed(99);
    for (int i = 0; i < 5000; ++i) {
        const double f = Random::nextFraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        const int r = Random::range(3, 7);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 7);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(RandomTest, ALockedSeedIgnoresReseeding) {
    Random::lockSeed(false);
    Random::seed(5);
    const long first = Random::nextLong();
    Random::seed(5);
    Random::lockSeed(true);
    Random::seed(777);  // the game reseeding from the clock
    EXPECT_EQ(Random::nextLong(), first);
    Random::lockSeed(false);
}
