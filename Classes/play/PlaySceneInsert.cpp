// A shot ball sliding into its slot in the chain, and what it sets off once it is there.
#include <algorithm>

#include "engine/action/Actions.h"
#include "play/PlayScene.h"

using namespace engine;

void PlayScene::insertBall(Ball* ball, int k, const std::string& side) {
    playEffect("sound/collision.mp3");
    comboCount = 0;
    int target = 0;
    const bool inFront = side == "next";
    if (inFront) {
        target = balls[k]->getPos() + ballSpacing;
        if (target >= pathCount()) target = pathCount() - 1;
        ball->setIndex(k);
    } else {
        target = balls[k]->getPos();
        ball->setIndex(k + 1);
    }
    ball->setPos(target);
    insertingBalls.emplace_back(ball);
    landings.push_back(Landing{RefPtr<Ball>(ball), balls[k], inFront});
    if (!isScheduled(kCheackPushCollision))
        schedule([this](float dt) { cheackPushCollision(dt); }, kCheackPushCollision);
    inserting = true;
    // The action belongs to the ball, so it cannot outlive it; it waits while play is held
    // (freezeLandings), as the room-making does.
    ball->runAction(Sequence::create({
        MoveTo::create(0.1f, pathPoints[target]),
        CallFunc::create([this, ball] { motionFinished(ball); }),
    }));
}

int PlayScene::slotFor(const Ball* ball) const {
    if (const Landing* landing = landingOf(ball)) {
        const int k = landing->hit ? indexOfBall(landing->hit.get()) : -1;
        if (k >= 0) return landing->inFront ? k : k + 1;
    }
    // The ball it hit has gone (burst, or into the hole): behind every ball at or past its point.
    const int p = ball->getPos();
    int i = 0;
    while (i < static_cast<int>(balls.size()) && balls[i]->getPos() >= p) ++i;
    return i;
}

void PlayScene::motionFinished(Ball* ball) {
    RefPtr<Ball> keep(ball);
    const int S = ballSpacing;
    // The slot as the chain is now: during the slide balls ahead may have burst, the rear of a
    // rolling chain may have passed the target, another shot may have moved the chain. The
    // hit's index and point are only where the slide was aimed.
    int i = slotFor(ball);
    int p = ball->getPos();
    if (i < static_cast<int>(balls.size()) && p - balls[i]->getPos() < S) {
        // The ball behind the slot has come up to (or past) the point: land just in front of it.
        p = std::min(balls[i]->getPos() + S, pathCount() - 1);
    }
    ball->setPos(p);
    ball->setIndex(i);
    ball->setBallRotation(pathRotations[p]);
    ball->setPosition(pathPoints[p]);
    balls.insert(balls.begin() + i, keep);
    for (auto it = insertingBalls.begin(); it != insertingBalls.end(); ++it)
        if (it->get() == ball) {
            insertingBalls.erase(it);
            break;
        }
    endLanding(ball);

    // Room for the ball: the part ahead moves up to exactly touching. Making room follows the
    // sliding ball, not its final point, so it can stop a little short (an overlap) or a few
    // points beyond touching: too close to be rolled back (more than S + 3), too far to count
    // as touching (S), so three balls of one colour that look joined would never burst and the
    // gap would never close. Either is closed at once.
    if (i - 1 >= 0) {
        const int gap = balls[i - 1]->getPos() - p;
        if (gap != S && gap <= S + 3) pushBallFrom(i - 1, S - gap);
        // A tail ball ahead may have burst in the push.
        i = indexOfBall(ball);
        if (i < 0) {
            inserting = false;
            return;
        }
    }
    const int n = static_cast<int>(balls.size());
    if (i - 1 >= 0 && balls[i - 1]->getBallColor() == ball->getBallColor() && balls[i - 1]->getPos() - p > S + 3) {
        comboCount -= 1;
        addToBallAttracted(balls[i - 1].get());
        // The ball is in the chain: the head may drop again (the guard covers only the slide).
        inserting = false;
        return;
    }
    if (i + 1 < n - 1 && balls[i + 1]->getBallColor() == ball->getBallColor() && p - balls[i + 1]->getPos() > S + 3) {
        comboCount -= 1;
        addToBallAttracted(ball);
        inserting = false;
        return;
    }
    ball->runAction(Sequence::create({
        DelayTime::create(0.01f),
        CallFunc::create([this, ball] {
            const int at = indexOfBall(ball);
            if (at >= 0 && clearCheack(at, true) <= 2) {
                comboPercent = 0;
                playLayer->setPercentage(0);
            }
            inserting = false;
        }),
    }));
}
