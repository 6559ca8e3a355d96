/*
 * Holds the state an action resets at each start, and turns an interval's frame count into the
 * progress its update() receives.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/schedule/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    cancelled_ = false;
}
void Action::stop() {}

ActionInterval::ActionInterval(float seconds) : duration_(seconds), totalFrames_(Scheduler::secondsToFrames(seconds)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedFrames_ = 0;
    started_ = true;
    stepped_ = false;
}

void ActionInterval::step() {
    if (elapsedFrames_ < totalFrames_) ++elapsedFrames_;
    stepped_ = true;
    // With 30 frames, step 15 passes 0.5 and step 30 exactly 1. Zero frames go straight to 1,
    // avoiding a division by zero.
    update(totalFrames_ == 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsedFrames_) / totalFrames_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step() {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
