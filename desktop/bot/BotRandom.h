// desktop/BotRandom.h -- for the bot only: its own seeded dice (aim error, reaction time, whether
// it swaps), kept apart from the game's random numbers so that the game draws the same colours
// whatever the bot does, and a fixed seed replays the same game.
#pragma once

#include <cstdint>

class BotRandom {
public:
    explicit BotRandom(long seed);
    // A fraction in [0, 1).
    double fraction();
    // Normally distributed with mean 0 and standard deviation 1.
    double gaussian();
    // True with probability `chance` (0..1); no draw for 0 or 1.
    bool chance(double chance);

private:
    uint64_t state_;
};
