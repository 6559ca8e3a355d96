/*
 * Reads the system time until a moment is set, then returns that stored moment.
 */
#include "engine/base/ClockSource.h"

#include <sys/time.h>

namespace engine {

long long ClockSource::nowMicros() const {
    if (fixed_) return fixedMicros_;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

void ClockSource::advance(double seconds) {
    // A running clock freezes at its whole second first: advance(0.5) at 12.7 s gives 12.5 s.
    if (!fixed_) setFixedMicros(nowMicros() / 1000000 * 1000000);
    fixedMicros_ += static_cast<long long>(seconds * 1e6);
}

}  // namespace engine
