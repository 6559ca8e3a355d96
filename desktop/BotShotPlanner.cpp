#include "BotShotPlanner.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kFlightStep = 20.0f;  // design units a shot moves per frame
constexpr int kMaxFlightFrames = 200;

int predictedPos(const BotView& view, const BotChainBall& b, int frames) {
    const int p = b.pathPos + static_cast<int>(std::lround(b.speed * static_cast<float>(frames)));
    return std::clamp(p, 0, view.pathCount - 1);
}

bool touching(const BotView& view, int aheadIndex, int behindIndex) {
    return view.chain[aheadIndex].pathPos - view.chain[behindIndex].pathPos <= view.spacing + 3;
}

bool sameColour(const BotView& view, int i, int color) {
    return i >= 0 && i < static_cast<int>(view.chain.size()) && view.chain[i].color == color &&
           color != 6;
}

// Same-coloured touching balls from `start` outwards in direction `step` (-1 towards the head).
int runFrom(const BotView& view, int start, int step, int color) {
    int n = 0;
    for (int i = start; sameColour(view, i, color); i += step) {
        if (n > 0 && !touching(view, step < 0 ? i : i - step, step < 0 ? i - step : i)) break;
        ++n;
    }
    return n;
}

}  // namespace

int BotShotPlanner::flight(const BotView& view, const Vec2& from, const Vec2& dir, bool& ahead) {
    const std::vector<Vec2>& path = *view.path;
    const float S = static_cast<float>(view.spacing);
    const float reach = static_cast<float>(view.spacing / 2);
    const float reach2 = reach * reach;
    Vec2 p = from + dir * S;
    for (int t = 1; t <= kMaxFlightFrames; ++t) {
        p = p + dir * kFlightStep;
        if (p.x < 0 || p.x > view.playArea.maxX() || p.y < 0 || p.y > view.playArea.maxY()) return -1;
        for (size_t i = 0; i < view.chain.size(); ++i) {
            const BotChainBall& b = view.chain[i];
            if (b.color == 6) continue;
            const Vec2 at = path[predictedPos(view, b, t)];
            const float dx = at.x - p.x, dy = at.y - p.y;
            if (dx * dx + dy * dy > reach2) continue;
            const int pos = predictedPos(view, b, t);
            const int half = view.spacing / 2;
            const Vec2 hi = path[std::min(view.pathCount - 1, pos + half)];
            const Vec2 lo = path[std::max(0, pos - half)];
            ahead = p.distance(hi) < p.distance(lo);
            return static_cast<int>(i);
        }
    }
    return -1;
}

float BotShotPlanner::worth(const BotView& view, int k, bool ahead, int color, int& run) {
    const int n = static_cast<int>(view.chain.size());
    const int aheadIndex = ahead ? k - 1 : k;
    const int behindIndex = ahead ? k : k + 1;
    const int front = runFrom(view, aheadIndex, -1, color);
    const int back = runFrom(view, behindIndex, +1, color);
    run = 1 + front + back;
    const float danger = static_cast<float>(view.chain[k].pathPos) / static_cast<float>(view.pathCount);
    if (run >= 3) {
        float value = 1000.0f + 100.0f * static_cast<float>(run) + 600.0f * danger;
        // The balls left facing each other across the burst: matching ones roll back, and three
        // of a kind there make a chain reaction.
        const int a = aheadIndex - front;
        const int b = behindIndex + back;
        if (a >= 0 && b < n && view.chain[a].color == view.chain[b].color && view.chain[a].color != 6) {
            const int c = view.chain[a].color;
            const int joined = runFrom(view, a, -1, c) + runFrom(view, b, +1, c);
            value += joined >= 3 ? 1500.0f + 100.0f * static_cast<float>(joined) : 200.0f;
        }
        return value;
    }
    if (run == 2) return 300.0f + 200.0f * danger;
    // A ball that matches nothing: least harm near the tail, real harm near the hole.
    return -50.0f - 400.0f * danger;
}

BotShot BotShotPlanner::best(const BotView& view, const Vec2& from, int color) {
    BotShot best;
    if (!view.path || view.path->empty() || color < 1 || color > 5) return best;
    constexpr float kMissValue = -150.0f;
    for (int d = 0; d < kDirections; ++d) {
        const float a = 6.28318530718f * static_cast<float>(d) / kDirections;
        const Vec2 dir(std::cos(a), std::sin(a));
        bool ahead = false;
        const int k = flight(view, from, dir, ahead);
        BotShot shot;
        shot.found = true;
        shot.direction = dir;
        shot.hitIndex = k;
        shot.value = k < 0 ? kMissValue : worth(view, k, ahead, color, shot.run);
        if (shot.value > best.value) best = shot;
    }
    return best;
}
