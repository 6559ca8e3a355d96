// desktop/BotLevelEntry.h -- for the bot's level runs and the replays of them: the steps by which
// the bot goes into a level without a player's touch (the target dialog put up, the level built
// directly, the random numbers reseeded). Each is noted in the replay being recorded, and a
// replay takes the same step at the same frame.
#pragma once

class TargetLayer;

class BotLevelEntry {
public:
    // The target dialog of level `levelNumber` over an empty scene, as the level map would show
    // it; null when it cannot be built.
    static TargetLayer* openTargetDialog(int levelNumber);
    // The level itself, without its dialog (no life is spent).
    static void startDirect(int levelNumber);
    // Every level the bot plays starts from its seed.
    static void reseed(long seed);
};
