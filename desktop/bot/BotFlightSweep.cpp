#include "BotFlightSweep.h"

#include <algorithm>
#include <cmath>
#include <deque>

using namespace engine;

namespace {

constexpr float kStep = BotChainForecast::kFlightStep;
constexpr float kTurn = 2.0f * kPi;

// Where a shot from one spot is at every step, for every direction, accumulated exactly as the
// step-by-step flight does, and the step at which it is done (off the board, or past the last
// frame that is forecast). A base is the same spot for a whole level: kept for the last few.
struct Fan {
    Vec2 from;
    float spacing = 0;
    Rect area;
    int lastFrame = 0;
    size_t directions = 0;
    int steps = 0;             // positions kept per direction: steps 1..steps
    std::vector<Vec2> at;      // [d * steps + t - 1]
    std::vector<int> endStep;  // per direction: the first step off the board, at most lastFrame + 1

    bool fits(const Vec2& f, float s, const Rect& a, int last, size_t n) const {
        return f.x == from.x && f.y == from.y && s == spacing && a.size.width == area.size.width &&
               a.size.height == area.size.height && last == lastFrame && n == directions;
    }
};

const Fan& fanFor(const Vec2& from, float spacing, const Rect& area, int lastFrame, const std::vector<Vec2>& dirs) {
    static std::deque<Fan> kept;
    for (const Fan& f : kept)
        if (f.fits(from, spacing, area, lastFrame, dirs.size())) return f;
    if (kept.size() >= 6) kept.pop_front();
    Fan f;
    f.from = from;
    f.spacing = spacing;
    f.area = area;
    f.lastFrame = lastFrame;
    f.directions = dirs.size();
    f.steps = lastFrame + 1;
    f.at.resize(dirs.size() * static_cast<size_t>(f.steps));
    f.endStep.assign(dirs.size(), lastFrame + 1);
    for (size_t d = 0; d < dirs.size(); ++d) {
        const Vec2& dir = dirs[d];
        Vec2 p = from + dir * spacing;
        bool off = false;
        for (int t = 1; t <= f.steps; ++t) {
            p = p + dir * kStep;
            f.at[d * f.steps + t - 1] = p;
            if (!off && (p.x < 0 || p.x > area.maxX() || p.y < 0 || p.y > area.maxY())) {
                f.endStep[d] = std::min(f.endStep[d], t);
                off = true;
            }
        }
    }
    kept.push_back(std::move(f));
    return kept.back();
}

}  // namespace

std::vector<BotFlightResult> BotFlightSweep::all(const BotView& view, const BotChainForecast& forecast,
                                                 const Vec2& from, const std::vector<Vec2>& directions) {
    const size_t n = directions.size();
    std::vector<BotFlightResult> out(n);
    if (n == 0 || !view.path || view.path->empty()) return out;
    const float S = static_cast<float>(view.spacing);
    const float reach = static_cast<float>(view.spacing / 2);
    const float reach2 = reach * reach;
    const Fan& fan = fanFor(from, S, view.playArea, forecast.lastFrame, directions);
    const int steps = fan.steps;

    // The bonus icon ends a flight at the first step inside it, before the board's edge is
    // looked at; a ball can only be hit before both.
    std::vector<int> stopStep(fan.endStep);
    std::vector<char> bonusFirst(n, 0);
    if (view.bonusShown) {
        for (size_t d = 0; d < n; ++d)
            for (int t = 1; t <= fan.endStep[d]; ++t)
                if (view.bonusBox.containsPoint(fan.at[d * steps + t - 1])) {
                    stopStep[d] = t;
                    bonusFirst[d] = 1;
                    break;
                }
    }

    std::vector<int> hitStep(n, 0);  // 0: nothing hit yet
    const float perDirection = static_cast<float>(n) / kTurn;
    for (int t = 1; t <= forecast.lastFrame; ++t) {
        // How far out every shot is at this step (the same for all directions, up to rounding).
        const float radius = S + kStep * static_cast<float>(t);
        const float halfAngle = std::asin(std::min(1.0f, (reach + 1.0f) / radius));
        const int spread = static_cast<int>(std::ceil(halfAngle * perDirection)) + 1;
        // A ball is near this step's shots only within reach of the circle they are on.
        const float inner = std::max(0.0f, radius - reach - 1.0f), outer = radius + reach + 1.0f;
        const float inner2 = inner * inner, outer2 = outer * outer;
        for (const BotChainForecast::Seen& seen : forecast.frames[t - 1]) {
            const Vec2 offset = seen.at - from;
            const float distance2 = offset.x * offset.x + offset.y * offset.y;
            if (distance2 < inner2 || distance2 > outer2) continue;  // not this step
            const float angle = std::atan2(offset.y, offset.x);
            const int middle = static_cast<int>(std::lround(angle * perDirection));
            const int count = static_cast<int>(n);
            for (int k = middle - spread; k <= middle + spread; ++k) {
                // The angle is within half a turn either way, the spread within a quarter turn.
                const size_t d = static_cast<size_t>(k < 0 ? k + count : (k >= count ? k - count : k));
                if (hitStep[d] != 0 || t >= stopStep[d]) continue;
                const Vec2& p = fan.at[d * steps + t - 1];
                const float dx = seen.at.x - p.x, dy = seen.at.y - p.y;
                if (dx * dx + dy * dy > reach2) continue;
                hitStep[d] = t;
                out[d].hitIndex = seen.index;
                out[d].ahead = BotChainForecast::landsAhead(view, seen, p);
            }
        }
    }
    for (size_t d = 0; d < n; ++d)
        if (hitStep[d] == 0 && bonusFirst[d]) out[d].bonus = true;
    return out;
}
