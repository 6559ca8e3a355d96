#include "BotCascade.h"

#include "BotVision.h"

namespace {

constexpr int kTail = 6;

// The touching same-coloured run through `index`, as [lo, hi].
void runThrough(const BotChainModel& chain, int index, int& lo, int& hi) {
    const int color = chain.colors[index];
    lo = hi = index;
    if (color == kTail) return;
    while (hi + 1 < chain.size() && chain.colors[hi + 1] == color && chain.touchesBehind[hi]) ++hi;
    while (lo - 1 >= 0 && chain.colors[lo - 1] == color && chain.touchesBehind[lo - 1]) --lo;
}

void erase(BotChainModel& chain, int lo, int hi) {
    chain.colors.erase(chain.colors.begin() + lo, chain.colors.begin() + hi + 1);
    chain.touchesBehind.erase(chain.touchesBehind.begin() + lo, chain.touchesBehind.begin() + hi + 1);
    if (lo - 1 >= 0) chain.touchesBehind[lo - 1] = 0;  // the burst leaves a gap
}

}  // namespace

BotChainModel BotChainModel::of(const BotView& view) {
    BotChainModel model;
    const int n = static_cast<int>(view.chain.size());
    model.colors.reserve(n + 1);
    model.touchesBehind.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        model.colors.push_back(view.chain[i].color);
        const bool touches = i + 1 < n && view.chain[i].pathPos - view.chain[i + 1].pathPos <= view.spacing + 1;
        model.touchesBehind.push_back(touches ? 1 : 0);
    }
    return model;
}

BotCascadeOutcome BotCascade::shoot(BotChainModel& chain, int slot, int color, bool hitAhead, int maxJoins) {
    BotCascadeOutcome out;
    const int before = chain.size();
    if (slot < 0 || slot > before) return out;
    // The links either side of the new ball: the hit ball touches it; the other side keeps
    // whatever link the two old neighbours had.
    const bool oldLink = slot >= 1 && slot < before && chain.touchesBehind[slot - 1];
    const bool linkAhead = slot >= 1 && (hitAhead || oldLink);
    const bool linkBehind = slot < before && (!hitAhead || oldLink);
    chain.colors.insert(chain.colors.begin() + slot, color);
    chain.touchesBehind.insert(chain.touchesBehind.begin() + slot, linkBehind ? 1 : 0);
    if (slot >= 1) chain.touchesBehind[slot - 1] = linkAhead ? 1 : 0;
    const int n = chain.size();

    // Original chain index of a ball now at `i`, given what has been burst so far: kept as a
    // parallel list so the frontmost burst ball can be told in the chain as it was.
    // (A buffer kept between calls: the planner plays out thousands of shots per plan.)
    static thread_local std::vector<int> origin;
    origin.resize(n);
    for (int i = 0; i < n; ++i) origin[i] = i < slot ? i : (i == slot ? slot : i - 1);

    int combo = 0;
    int joins = 0;
    bool fromJoin = false;
    int index = slot;
    // A ball that lands next to its colour across a gap pulls the parts together first; that
    // join is not counted as a combo.
    if (slot >= 1 && chain.colors[slot - 1] == color && !linkAhead) {
        chain.touchesBehind[slot - 1] = 1;
        fromJoin = true;
    } else if (slot + 1 < n - 1 && chain.colors[slot + 1] == color && !linkBehind) {
        chain.touchesBehind[slot] = 1;
        index = slot + 1;
        fromJoin = true;
    }
    if (fromJoin) combo = -1 + 1;

    bool first = true;
    for (;;) {
        int lo = 0, hi = 0;
        runThrough(chain, index, lo, hi);
        const int length = hi - lo + 1;
        if (first) out.firstRun = chain.colors[index] == color ? length : 1;
        first = false;
        if (length < 3) {
            if (fromJoin) combo -= 1;
            if (combo > 0) out.award = combo;
            break;
        }
        ++out.clears;
        out.cleared += length;
        if (out.frontmost < 0 || origin[lo] < out.frontmost) out.frontmost = origin[lo];
        erase(chain, lo, hi);
        origin.erase(origin.begin() + lo, origin.begin() + hi + 1);
        const int start = lo;
        if (start >= 1 && start < chain.size() &&
            (chain.colors[start] == kTail || chain.colors[start] == chain.colors[start - 1])) {
            if (joins == maxJoins) {  // not looked at: the award is what was seen so far
                if (combo > 0) out.award = combo;
                break;
            }
            ++joins;
            chain.touchesBehind[start - 1] = 1;
            combo += 1;
            index = start;
            fromJoin = true;
            continue;
        }
        if (combo > 0) out.award = combo;
        break;
    }
    return out;
}
