// engine/base/Clock.h -- the wall clock seam: the current engine context's clock (ClockSource).
// The game reads time only through here.
#pragma once

#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, as time() gives.
    static std::time_t now();
    // Microseconds since the epoch, as gettimeofday() gives.
    static long long nowMicros();
    // Broken-down local time of now(), as localtime() gives.
    static std::tm localNow();
    static std::tm localTime(std::time_t t);

    // Test seam: freeze the clock at a moment; advance it by hand.
    static void setFixed(std::time_t t);
    static void setFixedMicros(long long micros);
    static void advance(double seconds);
    static void useSystem();
    static bool isFixed();
};

}  // namespace engine
