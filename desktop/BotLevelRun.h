// desktop/BotLevelRun.h -- for the program's autoplay and its tests: one level played by the bot
// from the level's target dialog to its end dialog, stepping the director frame by frame.
#pragma once

#include <functional>
#include <string>

#include "BotPlayer.h"

struct BotLevelResult {
    int level = 0;  // level number 1..LevelTables::kLevelCount
    long seed = 0;
    std::string skill;   // the bot's skill model
    std::string result;  // "win", "lose" or "cap" (the frame cap was hit)
    std::string entry;   // "target": through the target dialog; "direct": started without it
    int score = 0;
    int target = 0;  // score target (or jewel target on a jewel level)
    bool jewelGoal = false;
    int jewelKind = -1;  // the chain-reaction size a jewel is won for; -1 on a score level
    int stars = 0;
    int jewels = 0;
    long frames = 0;
    int revives = 0;
    int ballsLost = 0;
    BotPlayStats play;
    // With invariant checks (PlayInvariants): violations seen (-1: not checked), the largest
    // overlap of touching balls in path points, random actions mixed in, the first violation.
    long violations = -1;
    int largestOverlap = 0;
    int largestOverlapAtStart = 0;  // the same where new balls come in at the path start
    long randomActions = 0;
    std::string firstViolation;

    // One JSON object on one line.
    std::string json() const;
};

class BotLevelRun {
public:
    static constexpr long kFrameCap = 60L * 60L * 15L;  // fifteen minutes of play

    // Steps the start-up (loading screen) until the game has its sprite sheets.
    static void finishLoading(long capFrames = 1200);
    // Called around every frame of the level in play: beforeFrame may act in the bot's place
    // (true: the bot leaves that frame alone, the revive offer included); afterFrame looks.
    struct Hooks {
        std::function<bool(PlayScene&)> beforeFrame;
        std::function<void(PlayScene&)> afterFrame;
    };
    // Plays level `levelNumber` as `skill` would; `frameCap` bounds everything this call steps.
    static BotLevelResult play(int levelNumber, long seed, long frameCap = kFrameCap,
                               const BotSkill& skill = BotSkill::expert(), const Hooks* hooks = nullptr);
    // The same with the invariants checked after every frame and, when `randomOneIn` > 0,
    // a random action in about one frame in that many (RandomActions).
    static BotLevelResult playChecked(int levelNumber, long seed, int randomOneIn, long frameCap = kFrameCap,
                                      const BotSkill& skill = BotSkill::expert());
};
