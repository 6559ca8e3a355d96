/*
 * Plays keyframed tracks on a target node and the nodes found from it by path. While playing,
 * step() advances a fractional frame position by speed_ and applies the tracks there; at the end
 * of the range it wraps or stops, then runs the callback. gotoFrameAndPlay and startWithTarget may
 * come in either order.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutHelper.h"

namespace engine {
namespace ui {

Timeline* Timeline::create(int durationFrames) {
    auto* t = new Timeline(durationFrames);
    t->end_ = t->duration_;
    t->autorelease();
    return t;
}

void Timeline::addTrack(const TimelineTrack& track) { tracks_.push_back(track); }

void Timeline::setDuration(int frames) {
    duration_ = std::max(0, frames);
    start_ = clampFrame(start_);
    end_ = clampFrame(end_);
}

int Timeline::clampFrame(int frame) const { return std::min(std::max(frame, 0), duration_); }

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // Reversed bounds are sorted, then clamped: 50 and 10 with a duration of 40 play 10..40.
    start_ = clampFrame(std::min(startFrame, endFrame));
    end_ = clampFrame(std::max(startFrame, endFrame));
    loop_ = loop;
    position_ = static_cast<float>(start_);
    playing_ = true;
    applyFrame(position_);
}

void Timeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    position_ = static_cast<float>(clampFrame(frame));
    applyFrame(position_);
}

int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(position_)); }

// Moves the position without touching the nodes, unlike the two goto calls.
void Timeline::setCurrentFrame(int frame) { position_ = static_cast<float>(clampFrame(frame)); }

void Timeline::applyFrame(float frame) {
    if (!target_) return;
    for (const TimelineTrack& track : tracks_) {
        // Paths are resolved on every call, so no child pointer is kept between frames.
        track.apply(LayoutHelper::findByPath(target_, track.targetPath()), frame);
    }
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Play may have been asked for before the timeline was run on its node.
    if (playing_) applyFrame(position_);
}

void Timeline::step() {
    if (!playing_ || !target_) return;
    RefPtr<Timeline> keep(this);  // the callback may stop this action or remove its node
    position_ += speed_;
    if (position_ < static_cast<float>(end_)) {
        applyFrame(position_);
        return;
    }
    if (loop_) {
        const float range = static_cast<float>(end_ - start_);
        // Carries the overshoot into the next round: in a range of 0..60, 60.5 wraps to 0.5. An
        // empty range stays on its start frame.
        position_ = range > 0 ? start_ + std::fmod(position_ - start_, range) : static_cast<float>(start_);
    } else {
        position_ = static_cast<float>(end_);
        // Cleared before the callback runs, so playback restarted from there keeps going.
        playing_ = false;
    }
    applyFrame(position_);
    reachedEnd();
}

void Timeline::reachedEnd() {
    if (!lastFrameCallback_) return;
    std::function<void()> cb = lastFrameCallback_;  // it may replace itself
    cb();
}

}  // namespace ui
}  // namespace engine
