// LevelRules.h -- for the play scene and the tools: the rules of play that a level may set for
// itself (how fast its chain rolls in and moves), beside the level tables. Every level plays by
// kDefault unless the table in LevelRules.cpp gives it a rule of its own.
// Pure data (standard library only), like LevelTables.
#pragma once

struct LevelRule {
    // The roll-in: the back of the chain is pushed rollInFirstStep path points a frame at first;
    // after each new ball the step is rollInSlowdown x (balls still to roll in) / (roll-in balls)
    // + rollInLastStep, so it slows to about rollInLastStep by the bunch's last roll-in ball.
    int rollInFirstStep = 22;
    int rollInSlowdown = 20;
    int rollInLastStep = 2;
    // After the roll-in: path points a frame the chain is pushed, and the spacing a new ball waits
    // for is counted in.
    int chainStep = 3;
};

class LevelRules {
public:
    static constexpr LevelRule kDefault{};

    // The rule of a 0-based level index: its own from the table, else kDefault (also for an
    // index past the last level).
    static const LevelRule& of(int levelIndex);
    // Whether a level has a rule of its own.
    static bool hasOwnRule(int levelIndex);

    LevelRules() = delete;
};
