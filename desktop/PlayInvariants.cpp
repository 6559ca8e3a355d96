/*
 * Watches a level in play and records the rules it breaks. Each call of check counts one frame and
 * runs four checks: ball order, a missing result, motion while play is held, and stored amounts
 * with the score. The motion and score checks compare with what the previous call left behind, and
 * a different scene restarts those baselines. Breaches go through violate, which takes the level
 * index from the scene that check has set.
 */
#include "PlayInvariants.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Node.h"
#include "play/PlayScene.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

// The end dialogs and the pause dialog sit on the level's scene, beside the level.
bool dialogOnScene(const PlayScene& scene) {
    // The dialogs are siblings of the level, so the search goes through its parent; a level
    // without one has no dialogs to find.
    const Node* parent = scene.getParent();
    if (!parent) return false;
    for (const Node* node : parent->getChildren()) {
        const std::string& name = node->getName();
        if (name == "GamePauseLayer" || name == "GameFailLayer" || name == "GameSuccessLayer" ||
            name == "GameRateLayer")
            return true;
    }
    return false;
}

}  // namespace

void PlayInvariants::violate(const std::string& what) {
    // The count takes in every violation while the texts stop at kKeptViolations, so a breach
    // repeated each frame cannot grow the list without end.
    ++violationCount_;
    if (violations_.size() < kKeptViolations)
        violations_.push_back("level index " + std::to_string(scene_ ? scene_->view().board.levelIndex : -1) +
                              ", frame " + std::to_string(frames_) + ": " + what);
}

void PlayInvariants::check(PlayScene& scene) {
    // Without this restart a new level's score of 0 would read as a fall from the last level's
    // 5000. frames_ keeps running across levels.
    if (&scene != scene_) {
        scene_ = &scene;
        emptyFrames_ = 0;
        wasStill_ = false;
        lastPlaces_.clear();
        lastScore_ = scene.getScore();
    }
    ++frames_;
    checkOrder(scene);
    checkResult(scene);
    checkStill(scene);
    checkStore(scene);
}

void PlayInvariants::checkOrder(const PlayScene& scene) {
    const PlayScene::BallList& balls = scene.getBalls();
    const int S = scene.view().board.ballSpacing;
    // Path places must fall from one ball to the next. Writing i + 1 < size() also copes with an
    // empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < balls.size(); ++i) {
        const int gap = balls[i]->getPos() - balls[i + 1]->getPos();
        if (gap <= 0) {
            violate("balls " + std::to_string(i) + " and " + std::to_string(i + 1) + " out of order (at " +
                    std::to_string(balls[i]->getPos()) + " and " + std::to_string(balls[i + 1]->getPos()) + ")");
            continue;
        }
        // Balls closer than the spacing are measured, not reported: with a spacing of 40, places
        // 100 and 70 leave a gap of 30 and an overlap of 10.
        if (gap >= S) continue;
        // A ball just added at the path start may sit closer than touching to the one before it
        // (the spawning counts its distance across bunches); that is kept apart from the board.
        int& largest = balls[i + 1]->getPos() < S ? largestOverlapAtStart_ : largestOverlap_;
        largest = std::max(largest, S - gap);
    }
}

void PlayInvariants::checkResult(PlayScene& scene) {
    const PlayView state = scene.view();
    const PlayGoals& goals = state.goals;
    const bool allIn =
        goals.bunchesLeft == 0 && goals.rollinLeft == 0 && goals.totalLeft <= 1 && !state.holds.bunchPending;
    const bool empty = scene.getBalls().empty() && scene.getInsertingBalls().empty();
    const bool playerHolds = scene.isHeld(PlayScene::Hold::Dialog) || scene.isHeld(PlayScene::Hold::Lesson);
    if (!allIn || !empty || goals.levelResult != PlayScene::LevelResult::None || state.holds.introRunning) {
        emptyFrames_ = 0;
        return;
    }
    // A dialog or lesson pauses the count without clearing it, so the wait goes on from there
    // afterwards.
    if (playerHolds) return;
    // The equality reports an empty stretch once: were the limit 300, frame 301 would report and
    // 302 would not.
    if (++emptyFrames_ == kResultFrames + 1)
        violate("the board is empty with nothing left to come, and no result after " + std::to_string(kResultFrames) +
                " frames");
}

std::vector<PlayInvariants::Placed> PlayInvariants::placesOf(const PlayScene& scene) {
    std::vector<Placed> out;
    for (const auto& b : scene.getBalls()) out.push_back({b.get(), b->getPosition(), b->getPos()});
    // Balls outside the chain get path place -1, so one that leaves or joins it while play is held
    // shows as a change, such as 120 to -1.
    for (const auto& b : scene.getFlyingBalls()) out.push_back({b.get(), b->getPosition(), -1});
    for (const auto& b : scene.getInsertingBalls()) out.push_back({b.get(), b->getPosition(), -1});
    return out;
}

bool PlayInvariants::holdsStill(PlayScene& scene) {
    // FuhuoLayer is a child of the level itself, so dialogOnScene would not find it.
    return dialogOnScene(scene) || scene.getChildByName("FuhuoLayer") != nullptr ||
           scene.isHeld(PlayScene::Hold::PowerUp);
}

void PlayInvariants::checkStill(PlayScene& scene) {
    const bool still = holdsStill(scene);
    std::vector<Placed> now = placesOf(scene);
    // Two held calls in a row are needed: before the first, the balls may have moved ahead of the
    // hold.
    if (still && wasStill_) {
        for (const Placed& p : now) {
            for (const Placed& q : lastPlaces_) {
                // Balls are matched by address; one without an earlier place is not compared.
                if (q.ball != p.ball) continue;
                if (q.pathPos != p.pathPos || q.at.distance(p.at) > 0.01f) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "a ball moved while play was held (path %d -> %d, %.1f units)",
                                  q.pathPos, p.pathPos, q.at.distance(p.at));
                    violate(buf);
                }
                break;
            }
        }
    }
    wasStill_ = still;
    lastPlaces_ = std::move(now);
}

void PlayInvariants::checkStore(const PlayScene& scene) {
    const std::pair<const char*, int> amounts[] = {
        {"gold", StoredState::get(StoreKeys::goldNum)},
        {"colour-change stock", StoredState::get(StoreKeys::effChangeColor)},
        {"lightning stock", StoredState::get(StoreKeys::effLightning)},
        {"fireball stock", StoredState::get(StoreKeys::effFireball)},
        {"lives", StoredState::get(StoreKeys::lifeCount)},
    };
    // An amount that stays below 0 is reported again on every call.
    for (const auto& [what, amount] : amounts)
        if (amount < 0) violate(std::string(what) + " below 0: " + std::to_string(amount));
    const int score = scene.getScore();
    if (score < lastScore_)
        violate("the score fell from " + std::to_string(lastScore_) + " to " + std::to_string(score));
    // Taken over even after a fall, so a drop from 500 to 300 is reported once.
    lastScore_ = score;
}
