// desktop/AutoplayRunner.h -- the program's --autoplay: the bot plays one level, or all sixty in
// order on one store, printing a JSON line per level (and a summary line for all).
#pragma once

#include "BotSkill.h"

class AutoplayRunner {
public:
    struct Options {
        int level = 1;  // 1..LevelTables::kLevelCount
        bool all = false;
        long seed = 1;
        bool draw = false;  // walk the scene for a headless renderer every frame (the game is the same)
        // Check the play invariants every frame, with random actions mixed into the bot's (the
        // soak); each level's line then carries its violations and the largest overlap.
        bool invariants = false;
        BotSkill skill = BotSkill::expert();
    };
    // 0 when every level played ran to its end (won or lost), broke no invariant and the store
    // is in range after (BotStoreAudit); 1 when one hit the frame cap, broke an invariant or the
    // store is not. The run's replay, when one is recorded, is kept when it failed and named on
    // stderr.
    static int run(const Options& options);
};
