#include "ReplayClock.h"

#include "engine/base/Clock.h"

void ReplayClock::atFrame(unsigned long long frame) const {
    long long micros = start_ + offset_;
    if (rate_ > 0) micros += static_cast<long long>(frame) * 1000000LL / rate_;  // exact: no sum of steps
    engine::Clock::setFixedMicros(micros);
}
