// bench/FrameShare.h -- a counter that reads each iteration's time as a percentage of the
// 16.7 ms frame of 60 frames per second.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Inverted rate: seconds per iteration / (1 / 6000) = seconds * 60 frames * 100 %.
inline benchmark::Counter shareOfFrame() {
    return benchmark::Counter(1.0 / 6000.0,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
