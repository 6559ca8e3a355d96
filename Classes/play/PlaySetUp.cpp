/*
 * Writes the given values straight into the fields of the referenced scene, so the next step the
 * scene runs starts from them. Most methods set a single field and leave the others alone, so
 * values that belong together have to be set together by the caller. Laying a chain goes further,
 * as it also replaces the ball nodes under the scene.
 */
#include "play/PlaySetUp.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "play/PlayScene.h"

void PlaySetUp::layChain(const std::vector<int>& colours, const std::vector<int>& positions) {
    QUORVEL_ASSERT(colours.size() == positions.size(), "layChain: give one path position per colour");
    // The nodes leave the scene before the list is emptied. Once the list is clear, nothing here
    // could reach the old balls, and they would stay on screen beside the new chain.
    for (auto& b : scene.balls) b->removeFromParent();
    scene.balls.clear();
    for (size_t i = 0; i < colours.size(); ++i) {
        Ball* b = colours[i] == Ball::kTailColor ? Ball::createTail() : Ball::createBall(colours[i]);
        scene.addChild(b);
        // A position off the path (a ball still to come in behind the start) keeps its number
        // and is drawn at the nearest end of the path.
        const int drawnAt = std::clamp(positions[i], 0, scene.pathCount() - 1);
        // The ball keeps its raw number; only the drawing index is clamped. With a pathCount() of
        // 1000, position -114 is drawn at index 0 and 1200 at index 999. The clamp needs a path of
        // at least one point.
        b->setPos(positions[i]);
        b->setPosition(scene.pathPoints[drawnAt]);
        scene.balls.emplace_back(b);
    }
}

void PlaySetUp::clearChain() { scene.balls.clear(); }

void PlaySetUp::setBallsToCome(int rollinLeft, int totalLeft) {
    scene.rollinLeft = rollinLeft;
    scene.totalLeft = totalLeft;
}

void PlaySetUp::setBunchesLeft(int bunchesLeft) { scene.bunchesLeft = bunchesLeft; }

void PlaySetUp::setNothingMoreToCome() {
    setBallsToCome(0, 0);
    setBunchesLeft(0);
}

void PlaySetUp::setColourSequence(const std::vector<int>& ids) {
    QUORVEL_ASSERT(scene.colourSequence,
                   "setColourSequence: only levels with a colour sequence (indexes 0..19) have one");
    QUORVEL_ASSERT(ids.size() <= PlayScene::kColourSlots, "setColourSequence: at most kColourSlots ids");
    // A list shorter than kColourSlots overwrites only the first slots: three ids replace slots 0
    // to 2 and the rest keep their values.
    std::copy(ids.begin(), ids.end(), scene.colourSequence.get());
}

void PlaySetUp::setBallsLost(int ballsLost) { scene.ballsLost = ballsLost; }

void PlaySetUp::setComboCount(int comboCount) { scene.comboCount = comboCount; }

void PlaySetUp::setComboPercent(float comboPercent) { scene.comboPercent = comboPercent; }

void PlaySetUp::setTimeLeft(int timeLeft) { scene.timeLeft = timeLeft; }

void PlaySetUp::setCollectedJelly(const std::array<int, 5>& collected) { scene.collectedJelly = collected; }

void PlaySetUp::setFailMarks(int failMarks) { scene.failMarks = failMarks; }

void PlaySetUp::setShootEnabled(bool enabled) { scene.shootEnabled = enabled; }

void PlaySetUp::setInserting(bool inserting) { scene.inserting = inserting; }

void PlaySetUp::addFlyingBall(Ball* ball) { scene.flyingBalls.emplace_back(ball); }

void PlaySetUp::addInsertingBall(Ball* ball) { scene.insertingBalls.emplace_back(ball); }
