/*
 * Predicts the chain for each frame of a shot's flight by carrying every ball but the tail along
 * the path at its present speed. The constructor does all the work; frames and reachBoxes share
 * the index t - 1.
 */
#include "BotChainForecast.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The whole distance is rounded once, so slow balls still move: speed 0.4 over 3 frames gives 1,
// not three roundings to 0. The path must not be empty, or the clamp has no valid range.
int predictedPos(const BotView& view, const BotChainBall& b, int frames) {
    const int p = b.pathPos + static_cast<int>(std::lround(b.speed * static_cast<float>(frames)));
    return std::clamp(p, 0, view.pathCount - 1);
}
}  // namespace

BotChainForecast::BotChainForecast(const BotView& view, float reach) {
    const std::vector<Vec2>& path = *view.path;
    // A shot starts inside the play area and leaves it within its diagonal.
    const Rect& area = view.playArea;
    const float diagonal = std::sqrt(area.maxX() * area.maxX() + area.maxY() * area.maxY());
    lastFrame = std::min(kMaxFlightFrames, static_cast<int>(diagonal / kFlightStep) + 2);
    frames.resize(lastFrame);
    reachBoxes.resize(lastFrame);
    for (int t = 1; t <= lastFrame; ++t) {
        auto& seen = frames[t - 1];
        seen.reserve(view.chain.size());
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (size_t i = 0; i < view.chain.size(); ++i) {
            const BotChainBall& b = view.chain[i];
            if (b.color == 6) continue;
            const int pos = predictedPos(view, b, t);
            const Vec2 at = path[pos];
            // Skipped tails make places in this list differ from chain places, so the chain index
            // is kept.
            seen.push_back({static_cast<int>(i), pos, at});
            minX = std::min(minX, at.x);
            minY = std::min(minY, at.y);
            maxX = std::max(maxX, at.x);
            maxY = std::max(maxY, at.y);
        }
        reachBoxes[t - 1] = seen.empty() ? Rect(-1e9f, -1e9f, 0, 0)
                                         : Rect(minX - reach, minY - reach, maxX - minX + 2 * reach,
                                                maxY - minY + 2 * reach);
    }
}
