// bench/ChainedLevel.h -- for the frame benchmarks: a level in play with a chain laid by hand.
#pragma once

class PlayScene;

namespace bench {

// The level index the frame benchmarks play (no colour sequence, no path break) on the zigzag map.
constexpr int kChainedLevelIndex = 30;
// Rows of the zigzag map: 93 000 path points, room for 400 balls and 15 000 frames.
constexpr int kChainedZigzagRows = 60;

// Builds the level on the zigzag map (written by the caller), ends its intro and replaces the
// chain by `length` touching balls (colours in pairs, so nothing bursts) with a tail ball at the
// back pushing it, as after a bunch has rolled in. Null when the level cannot be built.
PlayScene* startWithChain(int length);

}  // namespace bench
