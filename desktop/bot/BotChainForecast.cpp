/*
 * Forecasts the chain for the length of a shot's flight: the constructor moves each ball along the
 * path at its present speed and stores step t in frames[t - 1]. No later change of speed is
 * foreseen. landsAhead takes one stored entry and decides on which side of that ball a shot goes
 * in.
 */
#include "BotChainForecast.h"

#include <algorithm>
#include <cmath>

using namespace engine;

BotChainForecast::BotChainForecast(const BotView& view) {
    const std::vector<Vec2>& path = *view.path;
    // A shot starts inside the play area and leaves it within its diagonal.
    const Rect& area = view.playArea;
    const float diagonal = std::sqrt(area.maxX() * area.maxX() + area.maxY() * area.maxY());
    // The cast drops a part step, so 40.7 steps give 42 frames unless the cap is lower.
    lastFrame = std::min(kMaxFlightFrames, static_cast<int>(diagonal / kFlightStep) + 2);
    frames.resize(lastFrame);
    // Speeds are whole path points per frame as seen; the general rounding is kept for any other.
    struct Mover {
        int index;
        int pathPos;
        int perFrame;
        bool whole;
        float speed;
    };
    std::vector<Mover> movers;
    movers.reserve(view.chain.size());
    for (size_t i = 0; i < view.chain.size(); ++i) {
        const BotChainBall& b = view.chain[i];
        if (b.color == 6) continue;
        const int perFrame = static_cast<int>(b.speed);
        movers.push_back({static_cast<int>(i), b.pathPos, perFrame, static_cast<float>(perFrame) == b.speed, b.speed});
    }
    const int lastPoint = view.pathCount - 1;
    for (int t = 1; t <= lastFrame; ++t) {
        auto& seen = frames[t - 1];
        seen.reserve(movers.size());
        for (const Mover& m : movers) {
            // A speed of 1.5 is not whole, so at t = 3 it gives lround(4.5) = 5.
            const int moved = m.whole ? m.perFrame * t : static_cast<int>(std::lround(m.speed * static_cast<float>(t)));
            const int pos = std::clamp(m.pathPos + moved, 0, lastPoint);
            seen.push_back({m.index, pos, path[pos]});
        }
    }
}

bool BotChainForecast::landsAhead(const BotView& view, const Seen& seen, const Vec2& p) {
    const std::vector<Vec2>& path = *view.path;
    const int half = view.spacing / 2;
    const Vec2 hi = path[std::min(view.pathCount - 1, seen.pos + half)];
    const Vec2 lo = path[std::max(0, seen.pos - half)];
    // A tie counts as behind.
    return p.distance(hi) < p.distance(lo);
}
