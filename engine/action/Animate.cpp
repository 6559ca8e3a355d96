/*
 * Plays an Animation by working out the picture from the count of elapsed frames; t serves only to
 * detect the end. Starting saves the sprite's present frame and shows the first picture at once.
 * The end either puts the saved frame back or holds the last picture.
 */
#include "engine/action/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine {

Animate::Animate(Animation* animation) : ActionInterval(0.0f), animation_(animation) {
    // Counted from whole frames per picture so a picture never shows for a fraction of a frame.
    const int pictures = static_cast<int>(animation_->getFrames().size());
    // 3 pictures of 5 frames in 2 loops make 30 frames, or 0.5 seconds; both values replace those
    // the base constructor derived from 0.
    totalFrames_ = pictures * animation_->framesPerPicture() * static_cast<int>(animation_->getLoops());
    duration_ = totalFrames_ / 60.0f;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    Animate* a = new Animate(animation);
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    current_ = -1;
    finished_ = false;
    show(0);
}

void Animate::show(int picture) {
    const auto& frames = animation_->getFrames();
    if (frames.empty() || picture == current_) return;
    current_ = picture;
    if (sprite_) sprite_->setSpriteFrame(frames[picture].get());
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (frames.empty() || finished_) return;
    const int count = static_cast<int>(frames.size());
    if (t >= 1.0f) {
        finished_ = true;
        if (animation_->getRestoreOriginalFrame()) {
            if (sprite_) sprite_->setSpriteFrame(original_.get());
            current_ = -1;
        } else {
            // Chosen directly, since in that example frame 30 would wrap round to picture 0.
            show(count - 1);
        }
        return;
    }
    // There, frame 17 gives unit 3, which is picture 0 of the second loop.
    const int unit = elapsedFrames_ / animation_->framesPerPicture();
    show(unit % count);
}

}  // namespace engine
