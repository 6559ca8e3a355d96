// The power-ups (colour change, lightning, fireball), the bonus icon that gives one for free, the
// laser earned by the meter, and the danger smog near the hole.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "level/MapUtils.h"
#include "meta/ShopLayer.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Starts timed effects on the ball chain and puts play back in order when they end. effect stops
// shooting and holds play, changes or removes balls, and leaves the release and follow-up checks
// to a delayed end step. The icon set out by showEffect either fades out by itself or, when hit,
// runs the same effect without the payment step in usePowerUp. The laser runs beside normal play:
// startLaser creates the beam, a held touch schedules the burning through fireLaser, and
// removeLaser ends both.
constexpr int kLightningBalls = 25;
constexpr int kColourChangeBalls = 30;
constexpr int kFireballs = 20;
constexpr int kBurnScore = 50;
constexpr const char* kLaserShan = "LaserShan";

// Runs `step` after `seconds` through an invisible node of `parent` that then removes itself,
// so the step dies with the scene if the level is left before it comes.
void after(Node* parent, float seconds, std::function<void()> step) {
    Node* waiter = Node::create();
    parent->addChild(waiter);
    waiter->runAction(
        Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(step)), RemoveSelf::create()}));
}

// A chain ball's picture box in the board's space (the ball's own box is in its node's space).
Rect boxOnBoard(const Ball* ball) {
    const Rect own = ball->getBallBoundingBox();
    const float sx = ball->getScaleX(), sy = ball->getScaleY();
    const Vec2 at = ball->getPosition();
    // The box corner is relative to the ball, so it is scaled before the position is added: (-20,
    // -20) sized 40 by 40, at scale 0.5 on a ball at (100, 100), becomes (90, 90) sized 20 by 20.
    return Rect(at.x + own.origin.x * sx, at.y + own.origin.y * sy, own.size.width * sx, own.size.height * sy);
}

}  // namespace

// ==== the power-ups ==============================================================================

void PlayScene::effect(int kind) {
    // onTouchBegan refuses new aims while this is false, so the end step of each branch below has
    // to set it back.
    shootEnabled = false;
    // Held until the end step; the end step gives back this hold only, so play stays stopped
    // while the pause dialog (or anything else) still holds it.
    holdPlay(Hold::PowerUp);
    if (kind == PowerUp::kLightning) {
        attractedBalls.clear();  // pending roll-backs are cancelled
        const int n = std::min(kLightningBalls, static_cast<int>(balls.size()));
        for (int i = 1; i <= n; ++i) {
            RefPtr<Ball> ball = balls.front();
            balls.erase(balls.begin());
            ball->electricExplode(i);
            ball->setLocalZOrder(4);
        }
        // Ball i is worth 10 * i points and this adds their sum in one go: 25 balls give 5 * 25 *
        // 26 = 3250, an empty chain gives 0.
        playLayer->setScore(5 * n * (n + 1));
        playEffect("sound/electric.mp3");
        // The wait grows with the balls taken: 25 give 1.36 seconds. checkTail goes before
        // checkWin because it can take balls out, and checkWin asks whether the chain is empty.
        after(this, n * 0.04f + 0.36f, [this] {
            releasePlay(Hold::PowerUp);
            shootEnabled = true;
            if (totalLeft == 0) cheackColor();
            checkTail();
            checkWin();
        });
        return;
    }
    if (kind == PowerUp::kColourChange) {
        const int n = std::min(kColourChangeBalls, static_cast<int>(balls.size()));
        for (int p = 0; p < n; ++p) balls[p]->changeColor(p + 1, p / 6 + 1);
        playEffect("sound/changecolor.mp3");
        after(this, n * 0.05f + 0.35f, [this] {
            releasePlay(Hold::PowerUp);
            shootEnabled = true;
            if (totalLeft == 0) cheackColor();
            checkAllAtrack();
        });
        return;
    }
    schedule([this](float dt) { updateFireBall(dt); }, kUpdateFireBall);
    const Vec2 from = flog->getPosition();
    for (int k = 1; k <= kFireballs; ++k) {
        Sprite* fireball = Sprite::create("fireball.png");
        fireball->setPosition(from);
        fireball->setRotation(k * 18.0f);
        addChild(fireball);
        // The same angle as the picture's rotation, in radians; twenty steps of 18 degrees close
        // the ring. Sine on x and cosine on y count clockwise from straight up, so k = 5 flies
        // 1000 units to the right.
        const float a = k * kPi / 10;
        fireball->runAction(Sequence::create(
            {MoveBy::create(1.2f, Vec2(1000 * std::sin(a), 1000 * std::cos(a))), RemoveSelf::create()}));
        fireBalls.emplace_back(fireball);
    }
    playEffect("sound/fireball.mp3");
    // Burning stops after one second although a flight lasts 1.2, when the fireballs are about 833
    // units out.
    after(this, 1.0f, [this] {
        unschedule(kUpdateFireBall);
        shootEnabled = true;
        releasePlay(Hold::PowerUp);
        if (totalLeft == 0) cheackColor();
        checkAllAtrack();
        checkTail();
        checkWin();
    });
}

void PlayScene::updateFireBall(float) {
    std::vector<int> hit;
    for (const auto& fireball : fireBalls) {
        // A fireball whose flight is over has left the screen; it burns nothing any more.
        if (!fireball->getParent()) continue;
        const Rect box = fireball->getBoundingBox();
        for (size_t i = 0; i < balls.size(); ++i)
            if (!balls[i]->isTail() && boxOnBoard(balls[i].get()).intersects(box)) hit.push_back(static_cast<int>(i));
    }
    // Two fireballs can touch one ball in the same update; dropping duplicates makes it score
    // once, so hits 3, 7, 3 become 3, 7.
    std::sort(hit.begin(), hit.end());
    hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
    BallList burnt;
    // Balls are kept instead of indices because each removal shifts the chain: once 3 is erased,
    // the ball from 7 sits at 6. indexOfBall looks up the current place.
    for (int i : hit) burnt.push_back(balls[i]);
    for (const auto& ball : burnt) {
        const int at = indexOfBall(ball.get());
        if (at < 0) continue;  // taken by checkTail meanwhile
        balls.erase(balls.begin() + at);
        ball->explode(5);
        ball->setLocalZOrder(9);
        playLayer->setScore(kBurnScore);
        checkTail();
    }
}

// ==== the bonus icon =============================================================================

void PlayScene::showEffect(int kind) {
    if (effectItemShown) return;
    playEffect("sound/effect.mp3");
    effectItemShown = true;
    effectItemType = kind;
    const char* frame = kind == PowerUp::kLightning      ? "eff_lightning.png"
                        : kind == PowerUp::kColourChange ? "eff_changecolor.png"
                                                         : "eff_fireball.png";
    effectItem = Sprite::createWithSpriteFrameName(frame);
    const long r = Random::nextLong();
    // Remainders 0 to 3 put the icon at one to four fifths of the path. With 1000 points,
    // remainder 2 gives 1000 * 3 / 5 = 600.
    const int at = static_cast<int>(static_cast<long>(pathCount()) * (r % 4 + 1) / 5);
    effectItem->setPosition(pathPoints[std::min(at, pathCount() - 1)] + Vec2(30, -50));
    addChild(effectItem, 10);
    effectItem->setScale(0.8f);
    if (ParticleSystem* glow = ParticleSystem::create("pseffect.plist")) {
        const Size size = effectItem->getContentSize();
        glow->setPosition(size.width / 2, size.height / 2);
        effectItem->addChild(glow, -1);
    }
    // The icon can be hit for six seconds, fade included. The bobbing below runs five rounds of
    // one second and stops as the fade begins.
    effectItem->runAction(Sequence::create(
        {DelayTime::create(5.0f), FadeOut::create(1.0f), CallFunc::create([this] { removeEffect(); })}));
    effectItem->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.5f, Vec2(0, 25)), MoveBy::create(0.5f, Vec2(0, -25))}), 5));
}

void PlayScene::removeEffect() {
    effectItemShown = false;
    // Kept until we return: this may run inside the icon's own action.
    RefPtr<Sprite> item = std::move(effectItem);
    if (item) item->removeFromParent();
}

void PlayScene::hitEffectItem() {
    // Cancels the icon's own pending removeEffect call. effectItemType is not cleared by the
    // removal, so it can still be read afterwards.
    if (effectItem) effectItem->stopAllActions();
    removeEffect();
    effect(effectItemType);
}

// ==== the laser ==================================================================================

void PlayScene::startLaser() {
    shootEnabled = true;
    if (meterSprite) {
        meterSprite->removeFromParent();
        meterSprite.reset();
    }
    if (Node* shan = ui::LayoutReader::createNode("Shan.csb")) {
        addChild(shan, 10);
        if (ui::Timeline* timeline = ui::LayoutReader::createTimeline("Shan.csb")) {
            shan->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        shan->setName(kLaserShan);
        shan->setScaleY(1 / MapUtils::getScale());
        shan->setPosition(MapUtils::getVisibleCentre());
    }
    laserSprite = Sprite::createWithSpriteFrameName("laser0.png");
    laserSprite->setPosition(flog->getPosition());
    // The pivot lies a tenth of the way up the picture, so the beam swings about the shooter.
    laserSprite->setAnchorPoint(Vec2(0.5f, 0.1f));
    laserSprite->setRotation(flog->getRotation());
    addChild(laserSprite, 10);
    laserOn = true;
    laserSprite->runAction(Sequence::create(
        {DelayTime::create(3.0f), FadeOut::create(1.0f), CallFunc::create([this] { removeLaser(); })}));
}

void PlayScene::fireLaser(bool held) {
    if (!laserOn || !laserSprite) return;
    laserSprite->setSpriteFrame(held ? "laser.png" : "laser0.png");
    // A release stops the burning but leaves the beam in place, so a later touch can light it
    // again until removeLaser runs.
    if (held && !isScheduled(kUpdateLaser))
        schedule([this](float dt) { updateLaser(dt); }, kUpdateLaser);
    else if (!held)
        unschedule(kUpdateLaser);
}

void PlayScene::updateLaser(float) {
    if (!playing) return;
    if (laserOn) checkLaserCollision();
}

void PlayScene::checkLaserCollision() {
    if (balls.empty() || !laserSprite) return;
    const Vec2 L = laserSprite->getPosition();
    const float r = laserSprite->getRotation();
    const bool right = r / 180.0f > 0 && r / 180.0f < 1;
    for (size_t i = 0; i < balls.size(); ++i) {
        const Vec2 P = balls[i]->getPosition();
        const float d = P.distance(L);
        const float g = std::atan2(P.y - L.y, P.x - L.x);
        // Rotation counts clockwise from up, so the beam points at 90 - r and this takes the
        // ball's angle off it. s * d is then the distance from the beam's line: with r = 90, a
        // ball 100 right and 20 up is 20 away, under the limit of 30.
        const float s = std::sin(g + (r - 90) * kPi / 180);
        // The line runs both ways from the shooter, so the ball must also lie on the side the beam
        // points to.
        const bool inFront = right ? P.x - L.x > 0 : P.x - L.x < 0;
        if (!inFront || std::fabs(s * d) >= 30 || balls[i]->isTail()) continue;
        playEffect("sound/explode.mp3");
        RefPtr<Ball> ball = balls[i];
        ball->explode(5);
        balls.erase(balls.begin() + static_cast<long>(i));
        playLayer->setScore(kBurnScore);
        checkTail();
        checkWin();
        // One ball burns per call, the first match in chain order. The loop cannot go on, since
        // checkTail and checkWin may have shortened or refilled the chain.
        return;
    }
}

void PlayScene::removeLaser() {
    removeChildByName(kLaserShan);
    unschedule(kUpdateLaser);
    laserOn = false;
    // Kept until we return: this runs inside the beam's own action.
    RefPtr<Sprite> beam = std::move(laserSprite);
    if (beam) beam->removeFromParent();
    if (totalLeft == 0) cheackColor();
    checkAllAtrack();
}

// ==== the danger smog ============================================================================

void PlayScene::showSmog() {
    if (musicOn) AudioEngine::playBackgroundMusic("sound/smogmusic.mp3", true);
    smogShown = true;
    ParticleSystem* smog = ParticleSystem::create("end.plist");
    // With 1000 points the smog sits at index 995; a path shorter than five points uses index 0.
    smog->setPosition(pathPoints[std::max(0, pathCount() - 5)]);
    smog->setScale(1.2f);
    smog->setOpacity(0);
    smog->setAutoRemoveOnFinish(true);
    addChild(smog, 10, kSmogTag);
    smog->runAction(FadeIn::create(1.0f));
}

// ==== the shop when a power-up cannot be paid for ===============================================

void PlayScene::showShopLayer() {
    ShopLayer* shop = ShopLayer::create();
    // Leaving before holdPlay keeps play from being stopped with no shop on screen.
    if (!shop) return;
    shop->setName("ShopLayer");
    addChild(shop, 10);
    shop->setPlayScene(this);
    shop->setIsPause(true);
    holdPlay(Hold::Dialog);
}
