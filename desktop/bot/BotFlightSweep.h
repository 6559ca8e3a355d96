// desktop/BotFlightSweep.h -- for the bot only: where a shot lands for every direction of a
// fan at once. The same answer as flying each direction step by step over the chain forecast,
// found the other way round: for each frame and each ball, only the few directions whose shot
// is near that ball at that frame are checked, with the same positions and the same test.
#pragma once

#include <vector>

#include "BotChainForecast.h"
#include "BotVision.h"

struct BotFlightResult {
    int hitIndex = -1;   // chain index hit, -1 when the shot leaves the board or takes the bonus
    bool ahead = false;  // the shot goes in front of the hit ball
    bool bonus = false;  // the shot meets the bonus icon first
};

class BotFlightSweep {
public:
    // One result per entry of `directions` (unit vectors evenly spread over the full turn,
    // entry d at angle 2 pi d / size), shot from `from`.
    static std::vector<BotFlightResult> all(const BotView& view, const BotChainForecast& forecast,
                                            const engine::Vec2& from, const std::vector<engine::Vec2>& directions);
};
