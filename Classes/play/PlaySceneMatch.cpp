// Runs of one colour: finding them, bursting them, scoring, the laser meter, the combo award and
// keeping the shooter's colours in step with the board.
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"

using namespace engine;

// Collects the run of one colour around the index, first towards the rear (higher indices), then
// towards the head, and returns its length. With strict, a gap wider than the spacing ends the
// run, and three or more balls burst before the return, so the caller's indices may then be stale.
// Without strict, gaps are ignored and nothing bursts.
int PlayScene::clearCheack(int index, bool strict) {
    BallList run;
    run.push_back(balls[index]);
    const int color = balls[index]->getBallColor();
    const int S = ballSpacing;
    const int n = static_cast<int>(balls.size());
    for (int j = index + 1; j < n; ++j) {
        if (balls[j]->getBallColor() != color) break;
        if (balls[j - 1]->getPos() - balls[j]->getPos() > S && strict) break;
        run.push_back(balls[j]);
    }
    int start = index;
    for (int j = index - 1; j >= 0; --j) {
        if (balls[j]->getBallColor() != color) break;
        if (balls[j]->getPos() - balls[j + 1]->getPos() > S && strict) break;
        run.push_back(balls[j]);
        start = j;
    }
    const int length = static_cast<int>(run.size());
    if (length > 2 && strict) clearBall(start, run);
    return length;
}

void PlayScene::clearBall(int start, const BallList& run) {
    playEffect("sound/explode.mp3");
    // The labels of the bursts before this one make way for its own.
    for (Node* child : getChildren())
        if (child->getLocalZOrder() == kBurstZOrder)
            if (auto* burst = dynamic_cast<Ball*>(child)) burst->fadeScoreLabel();
    int number = 0;
    for (const auto& ball : run) {
        ++number;
        const int at = indexOfBall(ball.get());
        // Looked up afresh for each ball, as every erase shifts the indices behind it; the run's
        // own reference keeps the ball alive for its explosion.
        if (at >= 0) balls.erase(balls.begin() + at);
        // Over the chain, the frame and the shooter, under the display (z-order 10).
        ball->setLocalZOrder(kBurstZOrder);
        ball->explode(number);
    }
    const int n = static_cast<int>(run.size());
    // Three balls score 5 * 3 * 4 = 60, four score 100.
    playLayer->setScore(5 * n * (n + 1));

    comboPercent += 12.5f;
    playLayer->setPercentage(comboPercent);
    // The exact comparison works because 12.5 has no rounding error in a float: eight bursts from
    // 0 give exactly 100. A shot that bursts nothing sets the meter back to 0 in motionFinished.
    if (comboPercent == 100.0f) {
        playEffect("sound/mange.mp3");
        meterSprite = Sprite::createWithSpriteFrameName("lizi.png");
        meterSprite->setPosition(visibleOrigin.x / 2 + visibleSize.width / 3 + 50, visibleSize.height - 50);
        addChild(meterSprite, 10);
        shootEnabled = false;
        meterSprite->runAction(Sequence::create({
            MoveTo::create(0.6f, flog->getPosition()),
            CallFunc::create([this] { startLaser(); }),
        }));
        comboPercent = 0;
        playLayer->setPercentage(0);
    }

    const int length = static_cast<int>(balls.size());
    bool rollBack = false;
    // With the run erased, start is the first ball behind the gap: if 4 to 6 burst, the old 7 is
    // now at 4 and faces 3. A burst at either end of the chain leaves no gap to close.
    if (start >= 1 && start < length) {
        Ball* behind = balls[start].get();
        Ball* ahead = balls[start - 1].get();
        if (behind->isTail() || behind->getBallColor() == ahead->getBallColor()) {
            addToBallAttracted(ahead);
            rollBack = true;
        }
    }
    // When a part rolls back, the award waits: attract raises the combo on contact, and the chain
    // reaction's last step pays it.
    if (!rollBack && comboCount > 0) comboAward(comboCount, run.front()->getPosition());

    checkTail();
    checkWin();
    // While balls of the bunch are still to come, they may bring back a colour missing from the
    // board.
    if (totalLeft == 0) cheackColor();
    const long r = Random::nextLong();
    if (r % 15 == 6) {
        const long r2 = Random::nextLong();
        showEffect(static_cast<int>(r2 % 3) + 1);
    }
}

// Needs k of at least 1, since j - 1 indexes the tally; a combo of 7 counts as 5 and lands in slot
// 4.
void PlayScene::comboAward(int k, const Vec2& p) {
    const int j = k <= 5 ? k : 5;
    if (j == jewelKind) {
        // Collected: the jewel flies to the display's counter.
        CandyUtil::showDiamond(j, this, p);
        playLayer->setJewel(1);
    } else {
        CandyUtil::showDiamond2(j, this, p);
    }
    collectedJelly[j - 1] += 1;
}

void PlayScene::cheackColor() {
    // An empty board would otherwise clear all five colours from the shooter.
    if (balls.empty()) return;
    bool present[6] = {false, false, false, false, false, false};
    for (const auto& ball : balls) {
        const int c = ball->getBallColor();
        if (c >= 1 && c <= 5) {
            present[c] = true;
            flog->colorSetExist(c);
        }
    }
    for (int c : {1, 3, 4, 2, 5})
        if (!present[c]) flog->colorClear(c);
}
