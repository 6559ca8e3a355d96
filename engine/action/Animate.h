// engine/action/Animate.h -- plays an Animation on a sprite, one picture per delay, in whole frames.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

// Picture k of the list shows from game frame k * framesPerPicture after the start; the action
// lasts pictures * framesPerPicture * loops frames. Its target must be a Sprite (anything else:
// the action just waits out its time).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // The picture shown now, 0-based; -1 before the start or with an empty animation.
    int currentPicture() const { return current_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit Animate(Animation* animation);
    void show(int picture);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite; the target outlives the action
    int current_ = -1;
    bool finished_ = false;
};

}  // namespace engine
