/*
 * Checks the arithmetic behind the lives display with two tables of inputs: seconds turned into
 * countdown text, and a stored count plus elapsed seconds turned into lives. The calls need no
 * fixture and share no state.
 */
#include <gtest/gtest.h>

#include <climits>

#include "meta/LivesUtil.h"
#include "state/StoreKeys.h"

namespace {

TEST(LivesUtilTest, CountdownTextHasOneMinuteDigitAfterALeadingZero) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{599, "09:59"}, Case{65, "01:05"}, Case{0, "00:00"}, Case{90, "01:30"}, Case{10, "00:10"},
                          Case{9, "00:09"}, Case{300, "05:00"}})
        EXPECT_EQ(LivesUtil::formatCountdown(c.seconds), c.text) << c.seconds;
}

// A life takes 600 seconds and the remainder is dropped: 1500 on a stored 1 gives 1 + 2 = 3, and
// 86400 on 4 gives 4 + 144 = 148. A sum below zero comes out as 0.
TEST(LivesUtilTest, OneLifeRegeneratesPerWholeIntervalOnTopOfTheStoredCount) {
    struct Case {
        int stored;
        long elapsed;
        int lives;
    };
    const int kMax = StoreKeys::kCounterMax;
    // A count or a time far out (a damaged store, a clock set far ahead) stops at the maximum.
    for (const Case& c : {Case{0, 599, 0}, Case{0, 600, 1}, Case{-1, 600, 0}, Case{1, 1500, 3}, Case{4, 86400, 148},
                          Case{kMax, 600, kMax}, Case{kMax - 1, 6000, kMax}, Case{kMax - 10, LONG_MAX, kMax},
                          Case{INT_MIN, 600, 0}, Case{-5, LONG_MIN, 0}})
        EXPECT_EQ(LivesUtil::livesFrom(c.stored, c.elapsed), c.lives) << c.stored << "/" << c.elapsed;
}

}  // namespace
