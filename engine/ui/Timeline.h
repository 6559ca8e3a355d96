// engine/ui/Timeline.h -- a layout's timeline, played on the layout's root node as an action.
#pragma once

#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/ui/TimelineTrack.h"

namespace engine {
namespace ui {

// Frames run from 0 to getDuration(). At speed 1 one timeline frame passes per game frame;
// setTimeSpeed(s) makes s of them pass. Playing once stops on the end frame; playing in a loop
// wraps from the end frame back to the start frame, which therefore show the same moment (a
// wheel turning over frames 0 to 40 is never seen on frame 40). The last-frame callback runs each
// time the end frame is reached, after the frame has been shown; it may start another range.
// The action never finishes on its own: it stays on its node until stopped, ready to play again.
class Timeline : public Action {
public:
    static Timeline* create(int durationFrames = 0);

    void addTrack(const TimelineTrack& track);
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }
    int getDuration() const { return duration_; }
    void setDuration(int frames);

    // Plays from a frame to the end of the timeline.
    void play(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }
    // Plays the range [startFrame, endFrame] (clamped to the timeline; swapped when reversed).
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLoop() const { return loop_; }

    // Timeline frames per game frame; negative speeds count as 0.
    void setTimeSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    float getTimeSpeed() const { return speed_; }

    int getCurrentFrame() const;
    // Moves the frame counter without showing that frame.
    void setCurrentFrame(int frame);
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }

    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }

    // Shows the timeline's state at a frame on the target now.
    void applyFrame(float frame);

    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return false; }
    int totalFrames() const override { return -1; }

protected:
    explicit Timeline(int duration) : duration_(duration > 0 ? duration : 0) {}
    void reachedEnd();
    int clampFrame(int frame) const;

    std::vector<TimelineTrack> tracks_;
    int duration_ = 0;
    int start_ = 0;
    int end_ = 0;
    float position_ = 0.0f;
    float speed_ = 1.0f;
    bool playing_ = false;
    bool loop_ = false;
    std::function<void()> lastFrameCallback_;
};

}  // namespace ui
}  // namespace engine
