#include "play/Ball.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "level/MapUtils.h"
#include "play/CandyAction.h"

using namespace engine;

std::string Ball::frameName(int color, int frame) {
    // Rolling balls change frame every few path points: keep the names made once.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int c = 1; c <= 5; ++c)
            for (int f = 1; f <= kRollFrames; ++f)
                all.push_back("ball" + std::to_string(c) + "_" + std::to_string(f) + ".png");
        return all;
    }();
    // The table holds 21 names per colour in a row: colour 2, frame 3 is at 21 + 3 - 1 = 23. Other
    // values, such as the tail's colour 6, get a name built on the spot instead of reading outside
    // the table.
    if (color >= 1 && color <= 5 && frame >= 1 && frame <= kRollFrames)
        return names[(color - 1) * kRollFrames + frame - 1];
    return "ball" + std::to_string(color) + "_" + std::to_string(frame) + ".png";
}

// For p from 0 up: 0 to 11 give 21, 12 gives 20, 251 gives 1 and 252 starts again at 21.
int Ball::rollFrameFor(int p) { return kRollFrames - ((p / 12) % kRollFrames); }

std::string Ball::scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, "+%d", score * 10);
    return text;
}

Ball* Ball::createBall(int color) {
    Ball* ball = createNode<Ball>();
    if (ball && !ball->initWith(color, frameName(color, 1), "ball_shadow.png")) return nullptr;
    return ball;
}

Ball* Ball::createTail() {
    Ball* ball = createNode<Ball>();
    if (ball && !ball->initWith(kTailColor, "balltail.png", "tail_shadow.png")) return nullptr;
    return ball;
}

bool Ball::init() { return Node::init(); }

bool Ball::initWith(int color, const std::string& picture, const std::string& shadow) {
    const float s = MapUtils::getScale();
    shadowSprite = Sprite::createWithSpriteFrameName(shadow);
    ballSprite = Sprite::createWithSpriteFrameName(picture);  // never null: a missing frame shows nothing
    shadowSprite->setScale(s);
    shadowSprite->setPosition(-5, -5);
    addChild(shadowSprite);
    ballColor = color;
    ballSprite->setScale(s);
    addChild(ballSprite);
    return true;
}

void Ball::setBallColor(int color) {
    // Also covers the delayed call from changeColor, which may arrive after the ball has burst.
    if (!ballSprite) return;
    ballColor = color;
    ballSprite->setSpriteFrame(frameName(color, 1));
}

void Ball::setPos(int p) {
    // Stored before the checks, so the tail and a burst ball keep a valid position too.
    pos = p;
    if (ballColor < 1 || ballColor > 5 || !ballSprite) return;
    const int frame = rollFrameFor(p);
    // Skips the picture change while the frame is the same. rollFrame starts at 0, which is no
    // rolling frame, so the first call sets a picture.
    if (frame == rollFrame) return;
    rollFrame = frame;
    ballSprite->setSpriteFrame(frameName(ballColor, frame));
}

void Ball::setBallRotation(float degrees) {
    if (ballSprite) ballSprite->setRotation(degrees);
    // A coloured ball's shadow keeps its angle; only the tail's turns along.
    if (isTail() && shadowSprite) shadowSprite->setRotation(degrees);
}

// The box is in this node's own space, not in that of the ball's parent.
Rect Ball::getBallBoundingBox() const { return ballSprite ? ballSprite->getBoundingBox() : Rect(); }

Sprite* Ball::makeOverlay() {
    // Starts without a picture; the animation run on it supplies the frames.
    Sprite* overlay = Sprite::create();
    if (ballSprite) {
        overlay->setPosition(ballSprite->getPosition());
        overlay->setRotation(ballSprite->getRotation());
    }
    addChild(overlay);
    return overlay;
}

void Ball::changeColor(int k, int color) {
    if (isTail()) return;
    Sprite* overlay = makeOverlay();
    // The colour switches only after the animation: for k = 2 that is 0.1 s of delay plus 4 frames
    // of 0.1 s, so getBallColor gives the old colour for 0.5 s.
    overlay->runAction(Sequence::create({
        DelayTime::create(k * 0.05f),
        CandyAction::changeColorAction(color, 4, 0.1f),
        CallFunc::create([this, color] { setBallColor(color); }),
        RemoveSelf::create(),
    }));
}

Vec2 Ball::scoreLabelStagger(float pathRotation) {
    // How steeply the path climbs here: 0 level, 1 upright. Neighbours on a steep stretch stand a
    // label's height apart already; on a flatter one the lift must also make up for the climb,
    // since every second pair of neighbours climbs against it.
    const double steepness = std::fabs(std::cos(static_cast<double>(pathRotation) * M_PI / 180.0));
    if (steepness >= kSteepPath) return Vec2();
    return Vec2(0, kScoreLabelLift + kScoreLabelClimb * static_cast<float>(steepness));
}

void Ball::explode(int score) {
    const Vec2 at = ballSprite ? ballSprite->getPosition() : Vec2();
    const float pathRotation = ballSprite ? ballSprite->getRotation() : 90.0f;
    // The five playable colours have a burst of their own; the tail ball has only the bomb.
    std::vector<std::string> files;
    if (ballColor >= 1 && ballColor <= 5) files.push_back("zhahu" + std::to_string(ballColor) + ".plist");
    files.push_back("bomb.plist");
    for (const std::string& file : files) {
        ParticleSystem* burst = ParticleSystem::create(file);  // never null
        burst->setPosition(at);
        burst->setScale(2.0f);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst);
    }
    if (ballSprite) removeChild(ballSprite);
    if (shadowSprite) removeChild(shadowSprite);
    ballSprite = nullptr;
    shadowSprite = nullptr;
    if (score == 0) {
        removeFromParent();
        return;
    }
    Label* label = Label::createWithBMFont("font/white_font.fnt", scoreText(score));
    label->setName("scoreLabel");
    // Touching balls burst side by side: every second label stands higher (where the path is not
    // steep enough to part them already), so the labels of a run read one by one instead of
    // running into one string.
    label->setPosition(Vec2(0, kScoreLabelY) + (score % 2 == 1 ? Vec2() : scoreLabelStagger(pathRotation)));
    label->setAnchorPoint(Vec2(0.5f, 0.0f));
    label->setScale(0.0f);
    addChild(label, 10);
    label->runAction(Sequence::create({
        ScaleTo::create(0.4f, 0.7f),
        ScaleTo::create(0.1f, 0.6f),
        MoveBy::create(0.4f, Vec2(0, 30)),
        FadeOut::create(0.3f),
        // One step: removing the label stops this very sequence, so nothing may follow it.
        CallFunc::create([this, label] {
            label->removeFromParent();
            removeFromParent();
        }),
    }));
}

void Ball::fadeScoreLabel() {
    Node* label = getChildByName("scoreLabel");
    if (!label || scoreLabelFading) return;
    scoreLabelFading = true;
    // Beside the label's own run, which still removes it and the ball at its end.
    label->runAction(FadeOut::create(kScoreLabelHurrySeconds));
}

void Ball::electricExplode(int k) {
    Sprite* overlay = makeOverlay();
    // k is both delay and score: k = 3 waits 0.12 s and shows "+30". The overlay is a separate
    // child, so it outlives the sprites and plays its 0.7 s of electric frames while the score
    // label runs.
    overlay->runAction(Sequence::create({
        DelayTime::create(k * 0.04f),
        CallFunc::create([this, k] { explode(k); }),
        CandyAction::ballAnimaAction("electric", 7, 0.1f),
        RemoveSelf::create(),
    }));
}
