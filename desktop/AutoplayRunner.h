// desktop/AutoplayRunner.h -- the program's --autoplay: the bot plays one level, or all sixty in
// order on one store, printing a JSON line per level (and a summary line for all).
#pragma once

#include "BotSkill.h"

class AutoplayRunner {
public:
    struct Options {
        int level = 1;     // 1..60
        bool all = false;
        long seed = 1;
        bool draw = false;  // walk the scene for a headless renderer every frame (the game is the same)
        BotSkill skill = BotSkill::expert();
    };
    // 0 when every level played ran to its end (won or lost), 1 when one hit the frame cap.
    static int run(const Options& options);
};
