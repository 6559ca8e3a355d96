// Flog.h -- the shooter: stands on a base, holds the ball to shoot and the next one, and only
// offers colours that are still in the chain.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Node.h"
#include "play/Ball.h"

class Flog : public engine::Node {
public:
    static constexpr int kColors = 5;
    static constexpr const char* kArmatureFile = "anima/shooter2.ExportJson";
    static constexpr const char* kArmatureName = "shooter2";

    static Flog* create();
    bool init() override;
    void update(float dt) override;

    // A new ball of a random colour among those marked present. With no colour marked, all are
    // marked present again first, so the draw always ends.
    Ball* getBall();
    // The ball to fly, of the loaded colour; the pair advances and canShoot stays false until
    // the next ball is in place.
    Ball* getCurBall();
    void nextShoot();
    void onMoveFinished() { canShoot = true; }
    void exchangeBall();
    // Plays shooter animation i: 1 while aiming, 0 otherwise.
    void setShootArmature(int i);
    void colorClear(int color);
    void colorReset();
    void colorSetExist(int color);
    void setCanShoot(bool b) { canShoot = b; }

    bool getCanShoot() const { return canShoot; }
    bool isColorExist(int color) const { return color >= 1 && color <= kColors && colorExists[color - 1]; }
    Ball* getCurBallNode() const { return curBall.get(); }
    Ball* getNextBallNode() const { return nextBall.get(); }
    // The animation the shooter's figure plays now (-1 before the first).
    int getArmatureAnimation() const { return armature->getAnimation()->getCurrentAnimationIndex(); }
    engine::Armature* getArmature() const { return armature.get(); }
    int getRollFrame() const { return rollFrame; }

    static engine::Vec2 curBallPlace() { return engine::Vec2(3, 25); }
    static engine::Vec2 nextBallPlace();

protected:
    Flog() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    void placeNext(Ball* ball, float scale);

    bool canShoot = true;
    engine::RefPtr<Ball> curBall;               // child
    engine::RefPtr<Ball> nextBall;              // child
    engine::RefPtr<engine::Armature> armature;  // child: the shooter's figure
    bool colorExists[kColors] = {true, true, true, true, true};
    int rollFrame = 0;
};
