// Ball.h -- one marble: a ball picture over a shadow, a colour and a position on the dense path.
// The same class is used for chain balls, shots in flight, the shooter's two balls and the tail
// ball that closes each bunch.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Ball : public engine::Node {
public:
    static constexpr int kTailColor = 6;  // the tail ball: pushes the chain, never matches
    static constexpr int kRollFrames = 21;
    // Where a burst ball's score label starts above it; even scores stand higher where the path
    // is flatter than kSteepPath (scoreLabelStagger).
    static constexpr float kScoreLabelY = 30.0f;
    static constexpr float kScoreLabelLift = 38.0f;   // a label's height and a little
    static constexpr float kScoreLabelClimb = 60.0f;  // about the climb between touching balls, at most
    static constexpr double kSteepPath = 0.8;
    static constexpr float kScoreLabelHurrySeconds = 0.15f;  // fadeScoreLabel

    // A ball of colour 1..5; null if the node cannot be made.
    static Ball* createBall(int color);
    // The tail ball (colour 6).
    static Ball* createTail();

    bool init() override;
    virtual int getIndex() const { return index; }
    virtual void setIndex(int i) { index = i; }

    int getBallColor() const { return ballColor; }
    bool isTail() const { return ballColor == kTailColor; }
    // Shows the colour's first rolling frame; does nothing once the ball has exploded.
    void setBallColor(int color);
    // Stores the path position; a coloured ball shows the rolling frame for it.
    void setPos(int p);
    int getPos() const { return pos; }
    void setBallRotation(float degrees);
    engine::Rect getBallBoundingBox() const;

    // Colour change animation, k-th ball of a group (0.05 s apart); nothing for the tail.
    void changeColor(int k, int color);
    // Bursts; a score above 0 shows "+score*10" and removes the node after the label's run,
    // 0 removes the node at once. The caller takes the ball out of its lists.
    void explode(int score);
    // A newer burst has its labels up: this ball's score label (if it still shows) fades out
    // now, so the labels of a fast chain reaction do not pile up on each other.
    void fadeScoreLabel();
    // An electric flash k * 0.04 s from now, then explode(k).
    void electricExplode(int k);

    int getRollFrame() const { return rollFrame; }
    engine::Sprite* getBallSprite() const { return ballSprite; }

    // The label text explode(score) shows.
    static std::string scoreText(int score);
    // The offset of every second score label from its ball where the ball picture turned by
    // pathRotation degrees (its place on the path): a lift, none on steep stretches.
    static engine::Vec2 scoreLabelStagger(float pathRotation);
    // Rolling frame shown at path position p: 21, 20, ... 1, 21, one per 12 points.
    static int rollFrameFor(int p);
    static std::string frameName(int color, int frame);

protected:
    Ball() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    bool initWith(int color, const std::string& picture, const std::string& shadow);
    engine::Sprite* makeOverlay();

    int index = 0;
    int pos = 0;
    engine::Sprite* ballSprite = nullptr;    // child; null after explode
    engine::Sprite* shadowSprite = nullptr;  // child; null after explode
    int ballColor = 0;
    int rollFrame = 0;
    bool scoreLabelFading = false;
};
