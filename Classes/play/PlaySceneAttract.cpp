// Moving touching groups along the path, making room for a shot ball, rolling front parts back
// across gaps (with the chain-reaction combos), and the checks at the head of the chain: the
// hole, the danger smog and the next bunch.
#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {
// Balls near the path break shrink into the tunnel; uses the position before the move.
void scaleNearBreak(Ball* ball, int breakIndex) {
    // A break index of 0 or below means the path has no tunnel, and the scale is left alone.
    if (breakIndex <= 0) return;
    const int p = ball->getPos();
    // The scale is 30 / 150 = 0.2 right at the break and grows to 149 / 150 at 119 points away, so
    // it meets the full size of 1.0 without a visible jump.
    if (p > breakIndex - 120 && p < breakIndex + 120)
        ball->setScale((std::abs(breakIndex - p) + 30) / 150.0f);
    else
        ball->setScale(1.0f);
}
}  // namespace

void PlayScene::removeFromChain(int index) {
    // This reference keeps the ball alive after its list entry is gone, until it has been taken
    // off the board.
    RefPtr<Ball> gone = balls[index];
    balls.erase(balls.begin() + index);
    gone->removeFromParent();
}

void PlayScene::pushBallFrom(int index, int step) {
    // The pushes of rolling in and pushing are short, and a part they run into is taken along
    // by the next one. A longer push forward (making room for a shot) goes in pieces of at most
    // half a spacing, the group collected afresh for each: in one piece it could pass a part
    // ahead that it did not touch when the push began.
    if (step <= kRollInStep) {
        pushGroup(index, step);
        return;
    }
    const int piece = std::max(1, ballSpacing / 2);
    RefPtr<Ball> mover = balls[index];
    while (step > 0) {
        const int at = indexOfBall(mover.get());
        if (at < 0) return;  // it dropped into the hole
        const int now = std::min(step, piece);
        pushGroup(at, now);
        step -= now;
    }
    // The last piece may have run the group into a part ahead; that part moves up to touching
    // now, as a push of the whole would have moved it, rather than on the next frame's push.
    const int at = indexOfBall(mover.get());
    if (at >= 0) pushGroup(at, 0);
}

void PlayScene::pushGroup(int index, int step) {
    const int S = ballSpacing;
    BallList group;
    group.push_back(balls[index]);
    int j = index;
    while (j > 0) {
        Ball* ahead = balls[j - 1].get();
        const int gap = ahead->getPos() - balls[j]->getPos();
        if (gap > S) break;
        if (gap < S) ahead->setPos(balls[j]->getPos() + S);
        if (ahead->isTail()) {
            // The bunch behind has caught up with the tail ball ahead of it.
            RefPtr<Ball> tail = balls[j - 1];
            balls.erase(balls.begin() + (j - 1));
            tail->explode(0);
        } else {
            group.push_back(balls[j - 1]);
        }
        j -= 1;
    }
    const int count = pathCount();
    for (const auto& ball : group) {
        scaleNearBreak(ball.get(), pathBreakIndex);
        if (ball->getPos() + step >= count) step = count - ball->getPos() - 1;
        placeOnPath(ball.get(), ball->getPos() + step);
    }
    checkHead();
}

void PlayScene::checkHead() {
    const int count = pathCount();
    if (balls.empty()) return;
    if (balls[0]->getPos() >= count - 5 && !inserting) {
        removeFromChain(0);
        ballsLost += 1;
        checkTail();
        // The fifth ball: play is held for the revive offer from now on, so that nothing (a
        // pause and its resume) can set the chain rolling before the offer is answered.
        if (ballsLost == 5 && levelResult == LevelResult::None && !isScheduled(kGameOver)) {
            shootEnabled = false;
            holdPlay(Hold::Revive);
            scheduleOnce([this](float dt) { gameOver(dt); }, 1.0f, kGameOver);
            unschedule(kUpdateTime);
        }
        // The last balls have left by the hole: the end test runs now (with play running).
        if (balls.empty()) {
            watchBoard(0);
            return;
        }
    }
    if (balls.empty()) return;

    const int smogMark = count * 3 / 4;
    if (!smogShown && balls[0]->getPos() >= smogMark) {
        showSmog();
    } else if (smogShown && balls[0]->getPos() < smogMark) {
        smogShown = false;
        if (Node* smog = getChildByTag(kSmogTag))
            smog->runAction(Sequence::create({FadeOut::create(1.0f), RemoveSelf::create()}));
        if (musicOn) AudioEngine::playBackgroundMusic(musicFile, false);
    }

    // Not while a bunch waits for play to run again: its first ball is not on the path yet.
    if (balls.back()->getPos() >= count / 2 && bunchesLeft > 0 && !bunchPending) {
        bunchesLeft -= 1;
        rollinLeft = rollinNum;
        totalLeft = totalNum;
        initBall();
    }
}

void PlayScene::pushBallFrom2(int index, int step) {
    const int S = ballSpacing;
    BallList group;
    group.push_back(balls[index]);
    int i = index;
    while (i < static_cast<int>(balls.size()) - 1) {
        Ball* here = balls[i].get();
        Ball* behind = balls[i + 1].get();
        const int gap = here->getPos() - behind->getPos();
        if (gap > S) break;
        if (gap < S) here->setPos(behind->getPos() + S);
        const bool touchesNext =
            i + 2 < static_cast<int>(balls.size()) && behind->getPos() - balls[i + 2]->getPos() <= S;
        if (behind->isTail() && touchesNext) {
            RefPtr<Ball> tail = balls[i + 1];
            balls.erase(balls.begin() + (i + 1));
            tail->explode(0);
        } else {
            group.push_back(balls[i + 1]);
        }
        i += 1;
    }
    for (const auto& ball : group) {
        scaleNearBreak(ball.get(), pathBreakIndex);
        if (ball->getPos() + step > 0) {
            placeOnPath(ball.get(), ball->getPos() + step);
        } else {
            // Pushed off the start of the path: it is still to come and rolls in again.
            const int at = indexOfBall(ball.get());
            if (at >= 0) removeFromChain(at);
            totalLeft += 1;
            totalBalls += 1.0f;
        }
    }
}

void PlayScene::cheackPushCollision(float) {
    if (insertingBalls.empty()) {
        unschedule(kCheackPushCollision);
        return;
    }
    if (!playing) return;
    const float half = static_cast<float>(ballSpacing / 2);
    const BallList sliding = insertingBalls;
    for (const auto& ball : sliding) {
        // The slot as the chain is now, not as it was at the hit.
        const int c = slotFor(ball.get());
        ball->setIndex(c);
        if (c == 0) return;
        if (c - 1 >= static_cast<int>(balls.size())) continue;
        const Vec2 at = ball->getPosition();
        const int aheadPos = balls[c - 1]->getPos();
        float d = at.distance(balls[c - 1]->getPosition());
        int count = 0;
        while (d < half) {
            count += 1;
            if (aheadPos + count < pathCount())
                d = at.distance(pathPoints[aheadPos + count]);
            else
                break;
        }
        pushBallFrom(c - 1, count);
    }
}

// Registers the last ball of a front part that is to roll back to the ball behind it; one
// scheduled step serves all entries.
void PlayScene::addToBallAttracted(Ball* ball) {
    attractedBalls.emplace_back(ball);
    if (!isScheduled(kAttract)) schedule([this](float dt) { attract(dt); }, kAttract);
}

// Rolls front parts back across their gaps. An entry is given up when its ball has left the chain
// or the ball behind has another colour and is no tail. When the gap is closed, the contact is
// checked for a match, which can carry the combo on.
void PlayScene::attract(float) {
    if (!playing || attractedBalls.empty()) return;
    const int S = ballSpacing;
    for (size_t e = 0; e < attractedBalls.size(); ++e) {
        RefPtr<Ball> B = attractedBalls[e];
        const int k = indexOfBall(B.get());
        if (k < 0) {
            attractedBalls.erase(attractedBalls.begin() + static_cast<long>(e));
            continue;
        }
        // Nothing is behind it yet, so the entry waits.
        if (k == static_cast<int>(balls.size()) - 1) continue;
        Ball* behind = balls[k + 1].get();
        if (!behind->isTail() && behind->getBallColor() != B->getBallColor()) {
            attractedBalls.erase(attractedBalls.begin() + static_cast<long>(e));
            continue;
        }
        const int d = B->getPos() - behind->getPos();
        // Never past the spacing: the last frame closes exactly what is left.
        const int step = d > S + 3 ? std::min(attractStep / 2 + 16, d - S) : d - S;
        pushBallFrom(k, -step);
        attractStep += 1;

        // The push may have dissolved a tail or removed the head, so the index from before it can
        // no longer be used.
        const int kNow = indexOfBall(B.get());
        if (kNow < 0 || kNow + 1 >= static_cast<int>(balls.size())) continue;
        if (B->getPos() - balls[kNow + 1]->getPos() > S) continue;

        attractStep = 0;
        playEffect("sound/collision.mp3");
        // Counted before clearCheack runs and taken back below if the contact cleared fewer than
        // three balls.
        comboCount += 1;
        const int n = clearCheack(kNow + 1, true);
        if (n <= 2) {
            comboCount -= 1;
            if (comboCount > 0) {
                const Vec2 at = comboCount > 5 ? attractedBalls.front()->getPosition() : B->getPosition();
                comboAward(comboCount, at);
            }
        } else if (comboCount > 0) {
            CandyUtil::showComboEffect(comboCount, this);
            playLayer->setScore(comboCount * 100);
        }
        // Looks for the ball instead of using e, so the right entry goes even if the list changed
        // during clearCheack.
        for (auto it = attractedBalls.begin(); it != attractedBalls.end(); ++it)
            if (it->get() == B.get()) {
                attractedBalls.erase(it);
                break;
            }
        if (attractedBalls.empty()) unschedule(kAttract);
    }
}

// Registers every ball with a gap behind it. The 3 points of tolerance match the limit in
// attract2, below which a gap is closed in a single step.
void PlayScene::checkAllAtrack() {
    const int S = ballSpacing;
    for (size_t i = 0; i + 1 < balls.size(); ++i)
        if (balls[i]->getPos() - balls[i + 1]->getPos() > S + 3) addToBallAttracted2(balls[i].get());
}

void PlayScene::addToBallAttracted2(Ball* ball) {
    attractedBalls2.emplace_back(ball);
    // Both lists must grow and shrink together, since a counter belongs to the ball at the same
    // index.
    attractSteps2.push_back(0);
    if (!isScheduled(kAttract2)) schedule([this](float dt) { attract2(dt); }, kAttract2);
}

// Closes gaps like attract, but each entry speeds up by its own counter, and a closed gap only
// plays the sound: there is no match check and no combo.
void PlayScene::attract2(float) {
    if (!playing) return;
    if (attractedBalls2.empty()) {
        unschedule(kAttract2);
        return;
    }
    const int S = ballSpacing;
    // Removes the ball and its counter as a pair; erasing just one would give later entries the
    // wrong speed.
    auto drop = [this](size_t e) {
        attractedBalls2.erase(attractedBalls2.begin() + static_cast<long>(e));
        attractSteps2.erase(attractSteps2.begin() + static_cast<long>(e));
    };
    for (size_t e = 0; e < attractedBalls2.size(); ++e) {
        RefPtr<Ball> B = attractedBalls2[e];
        const int k = indexOfBall(B.get());
        if (k < 0) {
            drop(e);
            continue;
        }
        if (k == static_cast<int>(balls.size()) - 1) continue;
        Ball* behind = balls[k + 1].get();
        if (!behind->isTail() && behind->getBallColor() != B->getBallColor()) {
            drop(e);
            continue;
        }
        const int d = B->getPos() - behind->getPos();
        const int step = d > S + 3 ? std::min(attractSteps2[e] / 2 + 16, d - S) : d - S;
        pushBallFrom(k, -step);
        attractSteps2[e] += 1;

        const int kNow = indexOfBall(B.get());
        if (kNow < 0 || kNow + 1 >= static_cast<int>(balls.size())) continue;
        if (B->getPos() - balls[kNow + 1]->getPos() > S) continue;
        attractSteps2[e] = 0;
        playEffect("sound/collision.mp3");
        drop(e);
    }
    if (attractedBalls2.empty()) unschedule(kAttract2);
}
