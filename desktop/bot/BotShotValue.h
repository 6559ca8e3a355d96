// desktop/BotShotValue.h -- for the bot only: how much a shot is worth once its cascade is known.
// On a score level that is the balls it bursts, most near the hole; on a jewel level it is the
// jewel it wins now (a chain reaction of exactly the level's size) and the chain reactions of
// that size it leaves ready for the next balls, while the chain is far enough from the hole.
#pragma once

#include "BotCascade.h"
#include "BotSkill.h"

struct BotView;

class BotShotValue {
public:
    // Worth of putting `color` at `slot` (hitAhead as for BotCascade::shoot) with the chain as
    // seen in `view` (`model` is its reduced form); `nextColor` is the ball that follows.
    // `depth` is how far the shot is worked out: the burst alone, or the chain reaction it sets
    // off and those it leaves ready (for the next ball only, or at full depth for later ones too).
    static float of(const BotView& view, const BotChainModel& model, int hitIndex, int slot, bool hitAhead, int color,
                    int nextColor, BotCascadeOutcome* outcome = nullptr, BotPlanDepth depth = BotPlanDepth::Full);
    // The joins BotCascade::shoot follows at `depth` (-1: all).
    static int joinsSeen(BotPlanDepth depth);
    // How close a chain reaction of size `award` comes to what the level asks for, 0..1.
    static float fit(int award, int jewelKind);
    // The best fit any single ball could set off in `model`; the next ball counts in full,
    // the other colours (they may come later) in part, unless `nextBallOnly`; then only a
    // chain reaction of the level's size counts, for the next ball.
    static float readiness(const BotChainModel& model, int jewelKind, int nextColor, bool nextBallOnly = false);
};
