// desktop/BotSkill.h -- for the bot and the balance report: how well the bot plays. Each model is
// a few named limits that can be measured from the shots it makes; "expert" is the bot at full
// strength, "good" and "casual" play as people do. Where each number comes from is noted below
// and in docs/balance.md.
#pragma once

#include <string>

// How far ahead a shot is worked out before it is chosen.
enum class BotPlanDepth {
    Burst,             // the run the ball makes, nothing that follows from it
    OneChainReaction,  // and the chain reaction it sets off, to its end, and one it leaves
                       // ready for the next ball
    Full,              // and chain reactions, or parts of them, left ready for any later ball
};

struct BotSkill {
    std::string name;
    // Standard deviation of the aim angle, degrees. A fingertip misses its point by 1 to 2 mm;
    // the balls a shot goes for are some 35 to 55 mm from the shooter on a phone's screen, so
    // 1 mm is 1 to 1.6 degrees.
    float aimSpreadDegrees = 0.0f;
    // Seconds from a shot to the next look at the board (drawn evenly between the two). Human
    // choice reaction is 0.4 to 0.6 s; the expert looks again as soon as the game lets it.
    float reactionMin = 0.0f;
    float reactionMax = 0.0f;
    // A casual player often stops to look longer: with this chance a decision waits up to
    // `slowLookExtra` seconds more (drawn evenly).
    float slowLookChance = 0.0f;
    float slowLookExtra = 0.0f;
    BotPlanDepth depth = BotPlanDepth::Full;
    // Share of the decisions at which it notices that the other ball is the better shot (and
    // swaps), and that another base is better (and walks there).
    float swapChance = 1.0f;
    float moveChance = 1.0f;
    // How far along the path (0..1) the head of the chain must be before it uses a power-up,
    // and whether it buys one with gold during play or only uses those in stock.
    float powerUpAt = 0.82f;
    bool buysPowerUps = true;
    // Revives it pays for in one level when the offer comes and it has the gold.
    int revives = 0;

    static BotSkill expert();
    static BotSkill good();
    static BotSkill casual();
    // The model of that name; false when there is none.
    static bool named(const std::string& name, BotSkill& out);
    static const char* names() { return "expert, good or casual"; }
};
