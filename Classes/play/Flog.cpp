/*
 * Builds the shooter's figure with a loaded ball and a waiting one, and moves the pair on after a
 * shot. The waiting ball slides to the firing place while a newly drawn one grows in behind it,
 * and shooting stays off until the slide ends. Draws keep to a shared set of colour flags, which
 * the level clears and sets as colours go and come back.
 */
#include "play/Flog.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "level/MapUtils.h"

using namespace engine;

engine::Vec2 Flog::nextBallPlace() {
    const float s = MapUtils::getScale();
    return Vec2(-33 * s, 60 * s);
}

Flog* Flog::create() { return createNode<Flog>(); }

bool Flog::init() {
    if (!Node::init()) return false;
    const float s = MapUtils::getScale();
    ArmatureDataManager::instance().addArmatureFileInfo(kArmatureFile);
    armature = Armature::create(kArmatureName);  // never null
    armature->setName(kArmatureName);
    armature->setPosition(0, 0);
    // A negative scale on both axes is a half turn; it cancels the 180 degrees PlayScene gives
    // this node.
    armature->setScale(-s);
    addChild(armature, 2);
    setShootArmature(0);

    curBall = getBall();
    curBall->setPosition(0, 25);
    addChild(curBall);
    nextBall = getBall();
    placeNext(nextBall, 0.35f);
    scheduleUpdate();
    return true;
}

void Flog::placeNext(Ball* ball, float scale) {
    ball->setPosition(nextBallPlace());
    ball->setScale(scale);
    addChild(ball);
}

void Flog::update(float) {
    rollFrame += 5;
    if (rollFrame >= 210) rollFrame = 0;
    if (curBall) curBall->setPos(rollFrame);
    if (nextBall) nextBall->setPos(rollFrame);
}

Ball* Flog::getBall() {
    bool any = false;
    for (bool present : colorExists) any = any || present;
    if (!any) colorReset();
    int color = 0;
    do {
        // Colours run from 1 to 5 and their flags from 0 to 4; a draw that lands on a cleared flag
        // is repeated.
        color = static_cast<int>(Random::nextLong() % kColors) + 1;
    } while (!colorExists[color - 1]);
    return Ball::createBall(color);
}

Ball* Flog::getCurBall() {
    canShoot = false;
    Ball* shot = Ball::createBall(curBall->getBallColor());
    nextShoot();
    return shot;
}

void Flog::nextShoot() {
    curBall->removeFromParent();
    curBall = nextBall;
    nextBall = getBall();
    placeNext(nextBall, 0.0f);
    // The waiting ball may still be growing to 0.35 from the last shot, which would work against
    // the growth to 1.
    curBall->stopAllActions();
    curBall->runAction(Sequence::create({
        Spawn::create({ScaleTo::create(0.15f, 1.0f), MoveTo::create(0.15f, curBallPlace())}),
        CallFunc::create([this] { onMoveFinished(); }),
    }));
    nextBall->runAction(ScaleTo::create(0.15f, 0.35f));
}

void Flog::exchangeBall() {
    const int cur = curBall->getBallColor();
    // Only the colours swap, so both nodes keep their places, scales and running actions.
    curBall->setBallColor(nextBall->getBallColor());
    nextBall->setBallColor(cur);
}

void Flog::setShootArmature(int i) { armature->getAnimation()->playWithIndex(i); }

void Flog::colorClear(int color) {
    if (color < 1 || color > kColors) return;
    colorExists[color - 1] = false;
    bool any = false;
    for (bool present : colorExists) any = any || present;
    // With no colour left the held balls stay, since getBall would mark all five present again.
    if (!any) return;
    if (curBall->getBallColor() == color) {
        curBall->removeFromParent();
        curBall = getBall();
        curBall->setPosition(curBallPlace());
        addChild(curBall);
    }
    if (nextBall->getBallColor() == color) {
        nextBall->removeFromParent();
        nextBall = getBall();
        placeNext(nextBall, 0.35f);
    }
    // Removing a ball in mid-slide also drops its onMoveFinished callback, so shooting is given
    // back here.
    canShoot = true;
}

void Flog::colorReset() {
    for (bool& present : colorExists) present = true;
}

void Flog::colorSetExist(int color) {
    if (color >= 1 && color <= kColors) colorExists[color - 1] = true;
}
