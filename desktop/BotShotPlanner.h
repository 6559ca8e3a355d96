// desktop/BotShotPlanner.h -- for the bot only: where a shot of a colour would land if fired from
// a base, and how much it would help, by flying the ball ahead of time over the chain as seen.
#pragma once

#include "BotVision.h"

struct BotShot {
    bool found = false;
    float value = -1e9f;  // higher is better
    engine::Vec2 direction;  // unit vector from the shooter
    int hitIndex = -1;       // chain index hit, -1 for a shot that leaves the board
    int run = 0;             // same-coloured run the shot would make
};

class BotShotPlanner {
public:
    static constexpr int kDirections = 720;

    // The best direction for `color` fired from `from`.
    static BotShot best(const BotView& view, const engine::Vec2& from, int color);
    // Where one direction lands: the chain index and whether the ball goes ahead of it.
    static int flight(const BotView& view, const engine::Vec2& from, const engine::Vec2& dir, bool& ahead);
    // How much landing at chain index k (ahead of it or behind it) with `color` is worth.
    static float worth(const BotView& view, int k, bool ahead, int color, int& run);
};
