// The replay's clock: a function of the frame alone, exact, and never wrapping round into the
// past however far a replay's start, its jumps or its frame number go.
#include <gtest/gtest.h>

#include <climits>

#include "desktop/replay/ReplayClock.h"
#include "engine/base/Clock.h"

namespace {

long long clockAt(const ReplayClock& clock, unsigned long long frame) {
    clock.atFrame(frame);
    return engine::Clock::nowMicros();
}

TEST(ReplayClock, TheClockFollowsTheFrameAndStopsAtItsEnd) {
    struct Case {
        const char* what;
        long long start;
        int rate;
        long long jump;
        unsigned long long frame;
        long long micros;
    };
    const Case cases[] = {
        {"a second at 60 frames", 1000000, 60, 0, 60, 2000000},
        {"one frame, exact", 1000000, 60, 0, 1, 1016666},
        {"a clock that stands still", 5, 0, 0, 1000000000ULL, 5},
        {"a jump", 0, 60, 250, 60, 1000250},
        {"a start at the end", LLONG_MAX - 10, 60, 0, 1000, LLONG_MAX},
        {"a huge frame", 0, 60, 0, ULLONG_MAX, LLONG_MAX},
        {"a huge jump", 1000, 60, LLONG_MAX, 60, LLONG_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayClock clock(c.start, c.rate);
        if (c.jump) clock.jump(c.jump);
        if (c.jump == LLONG_MAX) clock.jump(c.jump);  // twice: the offset itself must not wrap
        EXPECT_EQ(clockAt(clock, c.frame), c.micros);
    }
    engine::Clock::useSystem();
}

}  // namespace
