/*
 * Turns game time into a picture number and shows that picture on the owning armature. Playing an
 * animation picks its index and resets the clock; after that the armature's update calls step,
 * which adds a sixtieth of a second scaled by speed, works out the picture and hands it to
 * showFrame. The data is read through the armature and is null for an unknown name, so callers of
 * showFrame check it first.
 */
#include "engine/scene/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Armature.h"

namespace engine {

namespace {
const std::string kNoName;
}

ArmatureAnimation* ArmatureAnimation::create(Armature* owner) {
    ArmatureAnimation* a = new ArmatureAnimation(owner);
    a->autorelease();
    return a;
}

int ArmatureAnimation::getAnimationCount() const {
    const ArmatureData* d = owner_->getArmatureData();
    return d ? static_cast<int>(d->animations.size()) : 0;
}

const std::string& ArmatureAnimation::getCurrentAnimationName() const {
    const ArmatureData* d = owner_->getArmatureData();
    if (!d || index_ < 0) return kNoName;
    return d->animations[index_].name;
}

void ArmatureAnimation::playWithIndex(int index) {
    const ArmatureData* d = owner_->getArmatureData();
    if (!d) return;  // unknown armature: already logged at creation
    if (index < 0 || index >= static_cast<int>(d->animations.size())) {
        log("Armature: %s has no animation %d", d->name.c_str(), index);
        return;
    }
    index_ = index;
    elapsedSeconds_ = 0.0;
    complete_ = false;
    paused_ = false;
    // No picture has this number, so showFrame(0) sets the sprite even if picture 0 of the
    // previous animation was showing.
    frame_ = -1;
    showFrame(0);
}

void ArmatureAnimation::play(const std::string& name) {
    const ArmatureData* d = owner_->getArmatureData();
    if (!d) return;
    for (std::size_t i = 0; i < d->animations.size(); ++i) {
        if (d->animations[i].name == name) {
            playWithIndex(static_cast<int>(i));
            return;
        }
    }
    log("Armature: %s has no animation named %s", d->name.c_str(), name.c_str());
}

void ArmatureAnimation::stop() { paused_ = true; }

void ArmatureAnimation::showFrame(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    owner_->showFrameNamed(owner_->getArmatureData()->animations[index_].frames[frame]);
}

void ArmatureAnimation::step() {
    const ArmatureData* d = owner_->getArmatureData();
    if (!d || index_ < 0 || complete_ || paused_) return;
    const ArmatureAnimationData& anim = d->animations[index_];
    // Time is accumulated, so a speed change affects only later steps. At 12 fps and speed 1 a
    // picture lasts 5 steps: after the fifth, 5/60 * 12 = 1.
    elapsedSeconds_ += speedScale_ / 60.0;
    const int count = static_cast<int>(anim.frames.size());
    // A small tolerance so 60 / fps frames per picture land exactly despite rounding.
    const long picture = static_cast<long>(std::floor(elapsedSeconds_ * anim.fps + 1e-6));
    if (anim.loop) {
        showFrame(static_cast<int>(picture % count));
        return;
    }
    if (picture < count) {
        showFrame(static_cast<int>(picture));
        return;
    }
    showFrame(count - 1);
    // Set before the callback, so a playWithIndex made inside it clears the flag and the new
    // animation runs on.
    complete_ = true;
    if (onComplete_) {
        const int index = index_;
        const std::string name = anim.name;
        CompletionCallback cb = onComplete_;  // the callback may replace itself or play another
        cb(owner_, index, name);
    }
}

}  // namespace engine
