// The wheel's pure rules: the frame it comes to rest on, the prize of each frame, and the random
// fraction drawn from the shared 48-bit generator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"
#include "meta/TurntableUtil.h"

namespace {

TEST(TurntableRules, OnlyFrameNineIsMovedOnUnlessTheDrawIsOne) {
    struct Case {
        int frame, draw, rest;
    };
    const Case cases[] = {{9, 2, 10}, {9, 999, 10}, {9, 1, 9}, {8, 2, 8}, {10, 2, 10}, {0, 1, 0}, {39, 500, 39}};
    for (const Case& c : cases)
        EXPECT_EQ(TurntableUtil::restFrame(c.frame, c.draw), c.rest) << c.frame << "/" << c.draw;
}

TEST(TurntableRules, FiveFramesPerPrize) {
    for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(TurntableUtil::prizeForFrame(frame), frame / 5 + 1) << frame;
    for (int frame = 35; frame <= 39; ++frame) EXPECT_EQ(TurntableUtil::prizeForFrame(frame), 8);
    EXPECT_EQ(TurntableUtil::prizeForFrame(4), 1);
    EXPECT_EQ(TurntableUtil::prizeForFrame(5), 2);
}

TEST(TurntableRules, TheRandomFractionIsTheCLibrarysDrawOver2To31) {
    engine::Random::lockSeed(false);
    for (long seed : {1L, 42L, 1772870700L}) {
        engine::Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 20; ++i) {
            const double f = TurntableUtil::randomFraction();
            EXPECT_EQ(f, static_cast<double>(lrand48()) / 2147483648.0);
            EXPECT_GE(f, 0.0);
            EXPECT_LT(f, 1.0);
        }
    }
}

}  // namespace
