// ChainShooter.h -- a scripted player for the end-to-end scenarios: reads the chain and the
// shooter off the play scene, picks the direction whose shot makes the longest run of its colour,
// and fires it with a real touch. It only chooses; the touches and frames belong to the test.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "play/PlayScene.h"

namespace flow_test {

class ChainShooter {
public:
    struct Plan {
        bool swap = false;       // exchange the two balls first: the next one does better
        engine::Vec2 direction;  // unit vector on the board from the shooter
        int run = 0;             // the run the shot makes where it lands (0: leaves the board)
    };

    // Call once a frame: the speed of each ball comes from its move since the last call.
    void observe(const PlayScene* play) {
        std::map<const Ball*, int> now;
        for (const auto& b : play->getBalls()) {
            now[b.get()] = b->getPos();
            auto was = lastPos_.find(b.get());
            speed_[b.get()] = was == lastPos_.end() ? 0 : b->getPos() - was->second;
        }
        lastPos_ = std::move(now);
    }

    // Whether the shooter is ready and nothing of a last shot is still under way.
    static bool ready(const PlayScene* play) {
        return play->view().holds.playing && play->view().shots.shootEnabled && play->view().shots.touchEnabled &&
               play->view().shots.touchReleased && play->getFlog()->getCanShoot() && play->getFlyingBalls().empty() &&
               play->getInsertingBalls().empty() && play->getChildByName("GuideLayer") == nullptr;
    }

    Plan choose(const PlayScene* play) const {
        const int cur = play->getFlog()->getCurBallNode()->getBallColor();
        const int next = play->getFlog()->getNextBallNode() ? play->getFlog()->getNextBallNode()->getBallColor() : 0;
        Plan withCur = best(play, cur);
        if (withCur.run < 3 && next != cur && next != 0) {
            Plan withNext = best(play, next);
            if (withNext.run > withCur.run) {
                withNext.swap = true;
                return withNext;
            }
        }
        return withCur;
    }

    // Where to touch for a direction: on the line from the shooter, away from the shooter's
    // stand (a touch there moves or swaps) and inside the board.
    static engine::Vec2 touchPoint(const PlayScene* play, const engine::Vec2& direction) {
        const engine::Vec2 at = play->getFlog()->getPosition();
        for (float reach : {180.0f, 260.0f, 120.0f, 340.0f}) {
            const engine::Vec2 p = at + direction * reach;
            bool onStand = false;
            for (const auto& base : play->view().board.shooterBases)
                onStand = onStand || base->getBoundingBox().containsPoint(p);
            if (!onStand && p.x > 0 && p.y > 0 && p.x < play->view().board.visibleSize.width &&
                p.y < play->view().board.visibleSize.height)
                return p;
        }
        return at + direction * 180.0f;
    }

private:
    static constexpr int kDirections = 360;
    static constexpr float kFlightStep = 20.0f;
    static constexpr int kMaxFlightFrames = 120;

    bool touching(const PlayScene* play, int ahead, int behind) const {
        return play->getBalls()[ahead]->getPos() - play->getBalls()[behind]->getPos() <=
               play->view().board.ballSpacing + 3;
    }
    bool hasColour(const PlayScene* play, int i, int color) const {
        return i >= 0 && i < static_cast<int>(play->getBalls().size()) && !play->getBalls()[i]->isTail() &&
               play->getBalls()[i]->getBallColor() == color;
    }
    // Touching balls of colour from start outwards (step -1: towards the head).
    int runFrom(const PlayScene* play, int start, int step, int color) const {
        int n = 0;
        for (int i = start; hasColour(play, i, color); i += step) {
            if (n > 0 && !touching(play, step < 0 ? i : i - step, step < 0 ? i - step : i)) break;
            ++n;
        }
        return n;
    }
    engine::Vec2 predicted(const PlayScene* play, const Ball* b, int frames) const {
        auto v = speed_.find(b);
        const int step = v == speed_.end() ? 0 : v->second;
        const int p = std::clamp(b->getPos() + step * frames, 0, static_cast<int>(play->getPathPoints().size()) - 1);
        return play->getPathPoints()[p];
    }

    // The game's own flight: a straight line from one spacing out, 20 units a frame, stopping at
    // the first chain ball within half a spacing; which side it goes in as the game decides.
    int flight(const PlayScene* play, const engine::Vec2& dir, bool& ahead) const {
        const float S = static_cast<float>(play->view().board.ballSpacing);
        const float reach = static_cast<float>(play->view().board.ballSpacing / 2);
        engine::Vec2 p = play->getFlog()->getPosition() + dir * S;
        const int count = static_cast<int>(play->getPathPoints().size());
        for (int t = 1; t <= kMaxFlightFrames; ++t) {
            p = p + dir * kFlightStep;
            if (p.x < 0 || p.y < 0 || p.x > play->view().board.visibleOrigin.x + play->view().board.visibleSize.width ||
                p.y > play->view().board.visibleOrigin.y + play->view().board.visibleSize.height)
                return -1;
            for (size_t i = 0; i < play->getBalls().size(); ++i) {
                const Ball* b = play->getBalls()[i].get();
                if (b->isTail() || p.distance(predicted(play, b, t)) > reach) continue;
                const int pos = b->getPos();
                const int half = play->view().board.ballSpacing / 2;
                ahead = p.distance(play->getPathPoints()[std::min(count - 1, pos + half)]) <
                        p.distance(play->getPathPoints()[std::max(0, pos - half)]);
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    Plan best(const PlayScene* play, int color) const {
        Plan best;
        float bestValue = -1e9f;
        const float count = static_cast<float>(play->getPathPoints().size());
        for (int d = 0; d < kDirections; ++d) {
            const float a = 6.28318530718f * static_cast<float>(d) / kDirections;
            const engine::Vec2 dir(std::cos(a), std::sin(a));
            bool ahead = false;
            const int k = flight(play, dir, ahead);
            int run = 0;
            float value = -150.0f;  // a shot off the board costs nothing but the shot
            if (k >= 0) {
                const int aheadIndex = ahead ? k - 1 : k;
                const int behindIndex = ahead ? k : k + 1;
                run = 1 + runFrom(play, aheadIndex, -1, color) + runFrom(play, behindIndex, +1, color);
                const float danger = static_cast<float>(play->getBalls()[k]->getPos()) / count;
                value = run >= 3   ? 1000.0f + 100.0f * run + 600.0f * danger
                        : run == 2 ? 300.0f + 200.0f * danger
                                   : -50.0f - 400.0f * danger;
            }
            if (value > bestValue) {
                bestValue = value;
                best.direction = dir;
                best.run = run;
            }
        }
        return best;
    }

    std::map<const Ball*, int> lastPos_;
    std::map<const Ball*, int> speed_;
};

}  // namespace flow_test
