// desktop/BotShotPlanner.h -- for the bot only: where a shot fired from a base would land, found
// by flying the ball ahead of time over the chain as seen, and which landing is worth most for
// a colour (BotShotValue).
#pragma once

#include <vector>

#include "BotSkill.h"
#include "BotVision.h"

struct BotShot {
    bool found = false;
    float value = -1e9f;     // higher is better
    engine::Vec2 direction;  // unit vector from the shooter
    int hitIndex = -1;       // chain index hit, -1 for a shot that leaves the board or takes the bonus
    bool bonus = false;      // the shot collects the bonus icon
    int run = 0;             // same-coloured run the shot would make
    int award = 0;           // chain-reaction size it would set off (0: none)
};

// One place a shot can land, with the direction that reaches it most surely.
struct BotLanding {
    int hitIndex = -1;   // -1: leaves the board (or takes the bonus)
    bool ahead = false;  // the shot goes in front of the hit ball (towards the head)
    bool bonus = false;
    engine::Vec2 direction;
};

class BotShotPlanner {
public:
    static constexpr int kDirections = 720;

    // Every distinct landing from `from`; of the directions that reach one landing, the middle
    // of the widest band, so that a small error in aim still lands there.
    static std::vector<BotLanding> landings(const BotView& view, const engine::Vec2& from);
    // The best landing for `color`, with `nextColor` the ball that follows it, each landing
    // worked out as far as `depth`.
    static BotShot best(const BotView& view, const std::vector<BotLanding>& landings, int color, int nextColor,
                        BotPlanDepth depth = BotPlanDepth::Full);
    static BotShot best(const BotView& view, const engine::Vec2& from, int color, int nextColor,
                        BotPlanDepth depth = BotPlanDepth::Full);
    // The kDirections unit vectors tried, direction d at the angle 2 pi d / kDirections.
    static const std::vector<engine::Vec2>& directions();
    // Where one direction lands, flown step by step: the chain index and whether the ball goes
    // ahead of it; -1 for a shot that leaves the board; `bonus` is set when it meets the bonus
    // icon first. (landings() finds the same for the whole fan at once, with BotFlightSweep.)
    static int flight(const BotView& view, const engine::Vec2& from, const engine::Vec2& dir, bool& ahead, bool& bonus);
    // What taking the bonus icon is worth now.
    static float bonusWorth(const BotView& view);
};
