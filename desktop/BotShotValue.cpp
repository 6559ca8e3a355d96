#include "BotShotValue.h"

#include <algorithm>

#include "BotVision.h"
#include "play/Flog.h"

namespace {

constexpr float kJewelNow = 20000.0f;   // a jewel of the level's kind won by this shot
constexpr float kJewelReady = 5000.0f;  // a chain reaction of that size left ready
constexpr float kLaterColour = 0.4f;    // a colour other than the next ball's comes later, if at all

float share(const BotView& view, int pathPos) {
    return static_cast<float>(pathPos) / static_cast<float>(std::max(1, view.pathCount));
}

// 0 while the head is far from the hole, 1 when it is close: how much survival comes first.
float urgency(const BotView& view) {
    if (view.chain.empty()) return 0.0f;
    return std::clamp((share(view, view.chain.front().pathPos) - 0.6f) / 0.25f, 0.0f, 1.0f);
}

}  // namespace

float BotShotValue::fit(int award, int jewelKind) {
    if (award <= 0 || jewelKind < 1) return 0.0f;
    const int kind = BotCascade::kindOf(award);
    if (kind == jewelKind) return 1.0f;
    if (kind > jewelKind) return 0.0f;  // too long: a cascade only runs outwards, it cannot be cut short
    const float part = static_cast<float>(kind) / static_cast<float>(jewelKind);
    return 0.6f * part;  // one or more joins short: the next shots can add a layer
}

float BotShotValue::readiness(const BotChainModel& model, int jewelKind, int nextColor, bool nextBallOnly) {
    float best = 0.0f;
    static thread_local BotChainModel trial;  // its buffers are reused from call to call
    const int n = model.size();
    for (int slot = 0; slot <= n; ++slot) {
        int colours[2] = {slot >= 1 ? model.colors[slot - 1] : 0, slot < n ? model.colors[slot] : 0};
        if (colours[1] == colours[0]) colours[1] = 0;
        for (int c : colours) {
            if (c < 1 || c > Flog::kColors || (nextBallOnly && c != nextColor)) continue;
            // Without two more balls of the colour next to the slot nothing bursts, so there is
            // no chain reaction to be ready for (touching only makes a run shorter).
            int around = 1;
            for (int i = slot - 1; i >= 0 && model.colors[i] == c && around < 3; --i) ++around;
            for (int i = slot; i < n && model.colors[i] == c && around < 3; ++i) ++around;
            if (around < 3) continue;
            trial = model;
            const BotCascadeOutcome o = BotCascade::shoot(trial, slot, c, slot >= 1);
            float f = fit(o.award, jewelKind);
            if (nextBallOnly && f < 1.0f) f = 0.0f;
            if (c != nextColor) f *= kLaterColour;
            best = std::max(best, f);
            if (best >= 1.0f) return best;
        }
    }
    return best;
}

int BotShotValue::joinsSeen(BotPlanDepth depth) {
    switch (depth) {
        case BotPlanDepth::Burst:
            return 0;
        case BotPlanDepth::OneChainReaction:
        case BotPlanDepth::Full:
            break;
    }
    return -1;
}

float BotShotValue::of(const BotView& view, const BotChainModel& model, int hitIndex, int slot, bool hitAhead,
                       int color, int nextColor, BotCascadeOutcome* outcome, BotPlanDepth depth) {
    static thread_local BotChainModel after;  // its buffers are reused from call to call
    after = model;
    const BotCascadeOutcome o = BotCascade::shoot(after, slot, color, hitAhead, joinsSeen(depth));
    if (outcome) *outcome = o;
    const float hitDanger = share(view, view.chain[hitIndex].pathPos);
    const bool jewelLevel = view.jewelKind >= 1;
    const float urgent = urgency(view);
    float value;
    if (o.clears > 0) {
        const float danger = share(view, view.chain[std::max(0, o.frontmost)].pathPos);
        // On a jewel level a clear far from the hole spends balls the level needs for its
        // chain reactions; near the hole it keeps the level alive.
        const float base = jewelLevel ? 400.0f + 1200.0f * urgent : 1000.0f;
        value = base + 60.0f * static_cast<float>(o.cleared) + 600.0f * danger + 2500.0f * urgent * danger +
                400.0f * static_cast<float>(o.clears - 1);
    } else if (o.firstRun == 2) {
        value = 300.0f + 200.0f * hitDanger;
    } else {
        // A ball that matches nothing: least harm near the tail, real harm near the hole.
        value = -50.0f - 400.0f * hitDanger;
    }
    if (jewelLevel) {
        if (o.award > 0 && BotCascade::kindOf(o.award) == view.jewelKind) value += kJewelNow;
        if (depth != BotPlanDepth::Burst)
            value += kJewelReady * (1.0f - 0.8f * urgent) *
                     readiness(after, view.jewelKind, nextColor, depth == BotPlanDepth::OneChainReaction);
    }
    return value;
}
