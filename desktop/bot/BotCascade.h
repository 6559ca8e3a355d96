// desktop/BotCascade.h -- for the bot only: what a shot would set off, worked out on the colours
// of the chain as seen (which balls touch, which are parted by a gap): the run it makes, the
// parts that roll back and the chain reaction they start, and the combo award at its end.
#pragma once

#include <vector>

struct BotView;

// The chain reduced to what the rules look at: colours head first and, for each ball, whether
// it touches the ball behind it.
struct BotChainModel {
    std::vector<int> colors;          // 1..5, 6 for a tail ball
    std::vector<char> touchesBehind;  // [i]: ball i touches ball i + 1 (the last entry is unused)

    static BotChainModel of(const BotView& view);
    int size() const { return static_cast<int>(colors.size()); }
};

struct BotCascadeOutcome {
    int firstRun = 0;    // balls of the shot's colour in the run it makes, the shot included
    int clears = 0;      // runs burst, the shot's own included
    int cleared = 0;     // balls burst
    int award = 0;       // size of the chain reaction the combo award is made for; 0 = none
    int frontmost = -1;  // smallest chain index (before the shot) among the burst balls; -1 = none
};

class BotCascade {
public:
    // Puts a ball of `color` into the chain so that it takes index `slot`; `hitAhead` tells
    // whether the ball it hit is the one ahead of it (it then touches that one, else the one
    // behind). Changes `chain` to what is left when everything has settled, or, with
    // `maxJoins` of 0 or more, when that many roll-back joins have been followed (a player who
    // looks no further sees nothing burst beyond them).
    static BotCascadeOutcome shoot(BotChainModel& chain, int slot, int color, bool hitAhead, int maxJoins = -1);
    // The jewel kind a combo award of size `award` counts for (sizes above five count as five).
    static int kindOf(int award) { return award <= 5 ? award : 5; }
};
