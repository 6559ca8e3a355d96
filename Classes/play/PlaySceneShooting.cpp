// The shooter's touches and the flight of shot balls.
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "level/MapUtils.h"
#include "play/PlayScene.h"

using namespace engine;

// Turns touches into aiming, power-up use, shooter moves and shots, and flies the shots until they
// hit something. onTouchBegan sorts a touch by what lies under it, and only a touch that aims
// returns true and goes on to onTouchMoved and onTouchEnded. The release adds the current ball to
// flyingBalls, and shootBall then moves it step by step into the bonus icon, off the board or into
// the chain. While the laser is on, the release switches the beam off instead.
Vec2 PlayScene::toBoard(Touch* touch) const {
    // The board is this layer, scaled by the board scale: compare in its own space so aiming
    // follows the finger at every screen shape.
    return convertToNodeSpace(touch->getLocation());
}

void PlayScene::aimAt(const Vec2& p) {
    const Vec2 at = flog->getPosition();
    // The result counts clockwise from straight up, between -90 and 270 degrees. A point directly
    // above gives -90 + 90 = 0, one directly to the right gives 0 + 90 = 90.
    const float rotation = std::atan2(-(p.y - at.y), p.x - at.x) * 180.0f / kPi + 90.0f;
    flog->setRotation(rotation);
    if (laserOn && laserSprite) laserSprite->setRotation(rotation);
}

void PlayScene::moveShooterTo(Sprite* base) {
    const Vec2 from = flog->getPosition();
    const Vec2 to = base->getPosition();
    const Vec2 middle = (from + to) * 0.5f;
    flog->runAction(Sequence::create({
        Spawn::create({ScaleTo::create(0.13f, 1.2f), MoveTo::create(0.13f, middle)}),
        DelayTime::create(0.02f),
        Spawn::create({ScaleTo::create(0.13f, 1.0f), MoveTo::create(0.13f, to)}),
    }));
}

int PlayScene::powerUpButtonAt(Touch* touch) const {
    // The buttons keep the display's own correction: the touch shifted by the top panel's offset,
    // compared with the boxes as they are laid out.
    const float s = MapUtils::getScale();
    const Vec2 location = touch->getLocation();
    const Vec2 p(location.x, location.y - visibleSize.height * (1 - s) * 0.5f);
    const Node* buttons[] = {playLayer->getEffCcBtn(), playLayer->getEffLnBtn(), playLayer->getEffFbBtn()};
    // The index plus one is passed on as the power-up kind, so the order of the array matters; 0
    // is kept for no button.
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && buttons[i]->getBoundingBox().containsPoint(p)) return i + 1;
    return 0;
}

void PlayScene::usePowerUp(int kind) {
    if (playLayer->effect(kind)) {
        effect(kind);
        addAdEvent(UA_USE_ITEM, PlayLayer::reportTextOf(kind));
    } else {
        showShopLayer();
    }
}

bool PlayScene::onTouchBegan(Touch* touch) {
    if (introRunning) {
        startPlay();
        return false;
    }
    if (!touchEnabled || !shootEnabled || !flog->getCanShoot() || !touchReleased) return false;
    if (const int kind = powerUpButtonAt(touch)) {
        usePowerUp(kind);
        return false;
    }
    const Vec2 p = toBoard(touch);
    for (const auto& base : shooterBases) {
        if (!base->getBoundingBox().containsPoint(p)) continue;
        if (base->getPosition() == flog->getPosition())
            flog->exchangeBall();
        else
            moveShooterTo(base);
        return false;
    }
    // Set only after the buttons and bases are ruled out, because those paths return false and get
    // no onTouchEnded to reset it. Until the release it also keeps a second finger from aiming.
    touchReleased = false;
    aimAt(p);
    flog->setShootArmature(1);
    if (laserOn) fireLaser(true);
    return true;
}

void PlayScene::onTouchMoved(Touch* touch) { aimAt(toBoard(touch)); }

void PlayScene::onTouchEnded(Touch*) {
    touchReleased = true;
    if (laserOn) {
        fireLaser(false);
        return;
    }
    playEffect("sound/shoot.mp3");
    flog->setShootArmature(0);
    Ball* shot = flog->getCurBall();
    // Undoes the 90 degrees added in aimAt; the direction is then (cos a, -sin a). Rotation 90
    // gives a = 0, to the right, and rotation 0 gives straight up.
    const float a = (flog->getRotation() - 90.0f) * kPi / 180.0f;
    const Vec2 at = flog->getPosition();
    const float S = static_cast<float>(ballSpacing);
    shot->setPosition(at.x + S * std::cos(a), at.y - S * std::sin(a));
    shot->setRotation(a);  // the flight direction, in radians
    addChild(shot);
    flyingBalls.emplace_back(shot);
}

void PlayScene::shootBall(float) {
    if (!playing) return;
    // A copy: inserting or removing a shot changes the list while we walk it.
    const BallList flying = flyingBalls;
    const int half = ballSpacing / 2;
    for (const auto& ball : flying) {
        const float a = ball->getRotation();
        const Vec2 p = ball->getPosition() + Vec2(kFlightStep * std::cos(a), -kFlightStep * std::sin(a));
        ball->setPosition(p);
        // Drops the shot from the live list only; the copy being walked still holds the ball, so
        // it stays usable afterwards.
        auto forget = [this, &ball] {
            for (auto it = flyingBalls.begin(); it != flyingBalls.end(); ++it)
                if (it->get() == ball.get()) {
                    flyingBalls.erase(it);
                    return;
                }
        };
        if (effectItemShown && effectItem && effectItem->getBoundingBox().containsPoint(p)) {
            ball->removeFromParent();
            forget();
            hitEffectItem();
            continue;
        }
        if (p.x < 0 || p.x > visibleOrigin.x + visibleSize.width || p.y < 0 ||
            p.y > visibleOrigin.y + visibleSize.height) {
            ball->removeFromParent();
            forget();
            comboPercent = 0;
            playLayer->setPercentage(0);
            continue;
        }
        const int k = cheackCollision(ball.get());
        if (k < 0) continue;
        const int pos = balls[k]->getPos();
        const int lo = std::max(0, pos - half);
        const int hi = std::min(pathCount() - 1, pos + half);
        // Compares the path points half a spacing before and after the hit ball, clamped to the
        // path. With spacing 40 and pos 100 these are 80 and 120; a shot nearer 120 goes in as
        // "next", a tie as "previous".
        const bool next = p.distance(pathPoints[hi]) < p.distance(pathPoints[lo]);
        forget();
        insertBall(ball.get(), k, next ? "next" : "previous");
    }
}

int PlayScene::cheackCollision(Ball* ball) const {
    const float reach = static_cast<float>(ballSpacing / 2);
    for (size_t i = 0; i < balls.size(); ++i) {
        if (balls[i]->isTail()) continue;
        // The first ball within reach in chain order wins, even if a later one is nearer. The
        // halving drops the remainder, so spacing 45 reaches 22.
        if (ball->getPosition().distance(balls[i]->getPosition()) <= reach) return static_cast<int>(i);
    }
    return -1;
}
