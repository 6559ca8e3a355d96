#include "BotShotPlanner.h"

#include <algorithm>
#include <cmath>

#include "BotCascade.h"
#include "BotChainForecast.h"
#include "BotFlightSweep.h"
#include "BotShotValue.h"
#include "play/Flog.h"

using namespace engine;

namespace {
// On a score level this equals a ball that matches nothing a quarter of the way along the path
// (-50 - 400 * 0.25); closer to the hole, a miss is preferred.
constexpr float kMissValue = -150.0f;
}  // namespace

const std::vector<Vec2>& BotShotPlanner::directions() {
    static const std::vector<Vec2> table = [] {
        std::vector<Vec2> t(kDirections);
        for (int d = 0; d < kDirections; ++d) {
            const float a = 6.28318530718f * static_cast<float>(d) / kDirections;
            t[d] = Vec2(std::cos(a), std::sin(a));
        }
        return t;
    }();
    return table;
}

// Each step tests the bonus, then the screen edge, then the chain, so an icon met first ends the
// flight. `ahead` is written only on a hit and means nothing after -1.
int BotShotPlanner::flight(const BotView& view, const Vec2& from, const Vec2& dir, bool& ahead, bool& bonus) {
    const BotChainForecast forecast(view);
    const float reach = static_cast<float>(view.spacing / 2);
    const float reach2 = reach * reach;
    bonus = false;
    Vec2 p = from + dir * static_cast<float>(view.spacing);
    for (int t = 1; t <= BotChainForecast::kMaxFlightFrames; ++t) {
        p = p + dir * BotChainForecast::kFlightStep;
        if (view.bonusShown && view.bonusBox.containsPoint(p)) {
            bonus = true;
            return -1;
        }
        if (p.x < 0 || p.x > view.playArea.maxX() || p.y < 0 || p.y > view.playArea.maxY()) return -1;
        if (t > forecast.lastFrame) return -1;
        // Steps count from 1 and forecast frames from 0. The first ball listed within half a
        // spacing is taken, even if another is nearer.
        for (const BotChainForecast::Seen& seen : forecast.frames[t - 1]) {
            const float dx = seen.at.x - p.x, dy = seen.at.y - p.y;
            if (dx * dx + dy * dy > reach2) continue;
            ahead = BotChainForecast::landsAhead(view, seen, p);
            return seen.index;
        }
    }
    return -1;
}

std::vector<BotLanding> BotShotPlanner::landings(const BotView& view, const Vec2& from) {
    std::vector<BotLanding> found;
    if (!view.path || view.path->empty()) return found;
    std::vector<int> widest;  // per landing: widest band of neighbouring directions
    int bandStart = 0, bandLanding = -1;
    // Ends the running band and re-aims its landing if the band is the widest so far; equal widths
    // keep the earlier one. Directions 10 to 14 closed at 15 give width 5, middle 12, an angle of
    // 6 degrees. An even width aims between two table directions, hence the fresh cosine and sine.
    auto closeBand = [&](int endExclusive) {
        if (bandLanding < 0) return;
        const int width = endExclusive - bandStart;
        if (width > widest[bandLanding]) {
            widest[bandLanding] = width;
            const float middle = static_cast<float>(bandStart) + static_cast<float>(width - 1) * 0.5f;
            const float a = 6.28318530718f * middle / kDirections;
            found[bandLanding].direction = Vec2(std::cos(a), std::sin(a));
        }
    };
    const BotChainForecast forecast(view);
    const std::vector<BotFlightResult> flights = BotFlightSweep::all(view, forecast, from, directions());
    // The landing already found for a (ball, side) or a miss or the bonus, by a slot each.
    const int chainSize = static_cast<int>(view.chain.size());
    // With 3 balls there are 8 slots: 0 to 5 for the two sides of each ball, 6 for a miss, 7 for
    // the bonus.
    std::vector<int> landingOf(2 * static_cast<size_t>(chainSize) + 2, -1);
    auto slotOf = [chainSize](int k, bool ahead, bool bonus) {
        return k >= 0 ? 2 * k + (ahead ? 1 : 0) : 2 * chainSize + (bonus ? 1 : 0);
    };
    for (int d = 0; d < kDirections; ++d) {
        const int k = flights[d].hitIndex;
        const bool ahead = k >= 0 && flights[d].ahead;
        const bool bonus = flights[d].bonus;
        const int slot = slotOf(k, ahead, bonus);
        int index = landingOf[slot];
        // At d == 0 both indices are still -1, so the comparison alone would not open the first
        // band.
        if (index != bandLanding || d == 0) {
            closeBand(d);
            if (index < 0) {
                BotLanding landing;
                landing.hitIndex = k;
                landing.ahead = ahead;
                landing.bonus = bonus;
                found.push_back(landing);
                widest.push_back(0);
                index = static_cast<int>(found.size()) - 1;
                landingOf[slot] = index;
            }
            bandStart = d;
            bandLanding = index;
        }
    }
    // No change of landing follows the last direction, so its band is closed here.
    closeBand(kDirections);
    return found;
}

float BotShotPlanner::bonusWorth(const BotView& view) {
    if (view.chain.empty()) return 0.0f;
    const float head = static_cast<float>(view.chain.front().pathPos) / static_cast<float>(std::max(1, view.pathCount));
    // Lightning and fire burn balls near the hole: a rescue when the chain is close to it. Far
    // from it they spend balls that a jewel level needs; a score level takes the points.
    if (head > 0.7f) return view.bonusKind == 1 ? 1500.0f : 4000.0f;
    // -100 still ranks above a miss; 600 ranks above a pair but below any burst on a score level.
    return view.jewelKind >= 1 ? -100.0f : 600.0f;
}

BotShot BotShotPlanner::best(const BotView& view, const std::vector<BotLanding>& landings, int color, int nextColor,
                             BotPlanDepth depth) {
    BotShot best;
    if (color < 1 || color > Flog::kColors) return best;
    const BotChainModel model = BotChainModel::of(view);
    for (const BotLanding& landing : landings) {
        BotShot shot;
        shot.found = true;
        shot.direction = landing.direction;
        shot.hitIndex = landing.hitIndex;
        shot.bonus = landing.bonus;
        if (landing.bonus) {
            shot.value = bonusWorth(view);
        } else if (landing.hitIndex < 0) {
            shot.value = kMissValue;
        } else {
            const int slot = landing.ahead ? landing.hitIndex : landing.hitIndex + 1;
            BotCascadeOutcome outcome;
            shot.value = BotShotValue::of(view, model, landing.hitIndex, slot, !landing.ahead, color, nextColor,
                                          &outcome, depth);
            shot.run = outcome.firstRun;
            shot.award = outcome.award;
        }
        if (shot.value > best.value) best = shot;
    }
    return best;
}

BotShot BotShotPlanner::best(const BotView& view, const Vec2& from, int color, int nextColor, BotPlanDepth depth) {
    return best(view, landings(view, from), color, nextColor, depth);
}
