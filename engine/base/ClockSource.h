// engine/base/ClockSource.h -- one engine context's wall clock (Context::clock()): the system's,
// or frozen at a moment and moved by hand (tests, replays). The game reaches it through Clock.
#pragma once

#include <ctime>

namespace engine {

class ClockSource {
public:
    // Microseconds since the epoch, as gettimeofday() gives.
    long long nowMicros() const;

    void setFixedMicros(long long micros) {
        fixed_ = true;
        fixedMicros_ = micros;
    }
    void advance(double seconds);
    void useSystem() { fixed_ = false; }
    bool isFixed() const { return fixed_; }

private:
    bool fixed_ = false;
    long long fixedMicros_ = 0;
};

}  // namespace engine
