// Chain movement: starting a bunch, the fast roll-in, the steady push, stray tail balls and the
// back-up after a revive.
#include "engine/scene/Sprite.h"
#include "play/PlayScene.h"

using namespace engine;

void PlayScene::placeOnPath(Ball* ball, int p) {
    // A long roll-back can overshoot; the path has no points outside 0..count-1.
    if (p < 0) p = 0;
    if (p >= pathCount()) p = pathCount() - 1;
    ball->setPos(p);
    ball->setPosition(pathPoints[p]);
    ball->setBallRotation(pathRotations[p]);
}

void PlayScene::appendAtStart(Ball* ball) {
    addChild(ball);
    placeOnPath(ball, 0);
    balls.emplace_back(ball);
}

Ball* PlayScene::spawnBall(int entry) {
    // Entries past the filled part of the sequence read as 0: those balls take the shooter's rule.
    if (isLevelWithSequence() && colourSequence && entry >= 0 && entry < kColourSlots) {
        const int color = colourSequence[entry];
        if (color >= 1 && color <= Flog::kColors) return Ball::createBall(color);
    }
    return flog->getBall();
}

void PlayScene::countSpawned() {
    if (timeLimit > 0) return;
    spawnedCount += 1;
    playLayer->setProgess(spawnedCount / totalBalls * 100.0f);
}

void PlayScene::initBall() {
    // Held (a dialog, a power-up): the bunch is not lost but starts when play runs again.
    if (!playing) {
        bunchPending = true;
        return;
    }
    flog->colorReset();
    appendAtStart(flog->getBall());
    if (!isScheduled(kBallRollIn)) schedule([this](float dt) { ballRollIn(dt); }, kBallRollIn);
}

void PlayScene::ballRollIn(float) {
    if (!playing) return;
    if (rollinLeft < 1) {
        pushStep = rule.rollInFirstStep;
        unschedule(kBallRollIn);
        if (!isScheduled(kUpdateBall)) schedule([this](float dt) { updateBall(dt); }, kUpdateBall);
        return;
    }
    if (!balls.empty()) pushBallFrom(static_cast<int>(balls.size()) - 1, pushStep);
    spawnDistance += pushStep;
    if (spawnDistance < ballSpacing) return;
    pushStep = rollinLeft * rule.rollInSlowdown / rollinNum + rule.rollInLastStep;
    spawnDistance = 0;
    rollinLeft -= 1;
    appendAtStart(spawnBall(rollinNum - rollinLeft));
    countSpawned();
}

void PlayScene::updateBall(float) {
    if (!playing) return;
    if (totalLeft > 0 && rollinLeft == 0) {
        spawnDistance += rule.chainStep;
        if (spawnDistance >= ballSpacing) {
            spawnDistance = 0;
            totalLeft -= 1;
            Ball* ball = nullptr;
            if (totalLeft == 0) {
                ball = Ball::createTail();
                appendAtStart(ball);
                addToBallAttracted(ball);
                cheackColor();
                if (isLevelWithSequence()) {
                    colourSequence.reset();
                    if (bunchesLeft > 0) drawColourSequence();
                }
            } else {
                appendAtStart(spawnBall(rollinNum + totalNum - totalLeft));
            }
            countSpawned();
        }
        if (!balls.empty() && totalLeft != 0) pushBallFrom(static_cast<int>(balls.size()) - 1, rule.chainStep);
    }
    // Each complete bunch is pushed by its tail ball. Snapshot: a push may take balls out.
    BallList tails;
    for (const auto& b : balls)
        if (b->isTail()) tails.push_back(b);
    for (const auto& tail : tails) {
        const int at = indexOfBall(tail.get());
        if (at >= 0) pushBallFrom(at, rule.chainStep);
    }
}

void PlayScene::checkTail() {
    for (size_t i = 0; i < balls.size(); ++i) {
        if (!balls[i]->isTail()) continue;
        if (i == 0 || balls[i - 1]->isTail()) {
            RefPtr<Ball> stray = balls[i];
            balls.erase(balls.begin() + static_cast<long>(i));
            stray->explode(0);
        }
    }
}

void PlayScene::updateBallBack(float) {
    if (!balls.empty()) {
        pushBallFrom2(0, -8);
        backUpFrames += 1;
    }
    // With nothing left to back up there is nothing to wait for: resume at once.
    if (backUpFrames < kBackUpFrames && !balls.empty()) return;
    backUpFrames = 0;
    ballsLost = 0;
    shootEnabled = true;
    unschedule(kUpdateBallBack);
    if (!isScheduled(kUpdateBall)) schedule([this](float dt) { updateBall(dt); }, kUpdateBall);
    if (failMarks == kLostByTheHole && timeLimit > 0 && !isScheduled(kUpdateTime))
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kUpdateTime);
    if (rollinLeft >= 1 && !isScheduled(kBallRollIn)) schedule([this](float dt) { ballRollIn(dt); }, kBallRollIn);
    // Last: play may run again at once, and an empty board is judged at once.
    releasePlay(Hold::Revive);
    watchBoard(0);
}
