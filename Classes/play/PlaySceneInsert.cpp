// A shot ball sliding into its slot in the chain, and what it sets off once it is there.
#include "engine/action/Actions.h"
#include "play/PlayScene.h"

using namespace engine;

void PlayScene::insertBall(Ball* ball, int k, const std::string& side) {
    playEffect("sound/collision.mp3");
    comboCount = 0;
    int target = 0;
    if (side == "next") {
        target = balls[k]->getPos() + ballSpacing;
        if (target >= pathCount()) target = pathCount() - 1;
        ball->setIndex(k);
    } else {
        target = balls[k]->getPos();
        ball->setIndex(k + 1);
    }
    ball->setPos(target);
    insertingBalls.emplace_back(ball);
    if (!isScheduled(kCheackPushCollision))
        schedule([this](float dt) { cheackPushCollision(dt); }, kCheackPushCollision);
    inserting = true;
    // The action belongs to the ball, so it cannot outlive it.
    ball->runAction(Sequence::create({
        MoveTo::create(0.1f, pathPoints[target]),
        CallFunc::create([this, ball] { motionFinished(ball); }),
    }));
}

void PlayScene::motionFinished(Ball* ball) {
    RefPtr<Ball> keep(ball);
    const int p = ball->getPos();
    ball->setBallRotation(pathRotations[p]);
    ball->setPosition(pathPoints[p]);
    // Balls ahead may have left the chain during the slide; never insert past its end.
    int i = ball->getIndex();
    if (i > static_cast<int>(balls.size())) i = static_cast<int>(balls.size());
    if (i < 0) i = 0;
    ball->setIndex(i);
    balls.insert(balls.begin() + i, keep);
    for (auto it = insertingBalls.begin(); it != insertingBalls.end(); ++it)
        if (it->get() == ball) {
            insertingBalls.erase(it);
            break;
        }

    const int S = ballSpacing;
    // Making room follows the sliding ball, not its final point, and can leave the part ahead a
    // few points beyond touching: too close to be rolled back (more than S + 3), too far to
    // count as touching (S), so three balls of one colour that look joined would never burst
    // and the gap would never close. Such a sliver is closed at once.
    if (i - 1 >= 0) {
        const int gap = balls[i - 1]->getPos() - p;
        if (gap > S && gap <= S + 3) pushBallFrom(i - 1, S - gap);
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
