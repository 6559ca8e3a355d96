// engine/action/Action.h -- the base of every action: something a node does over frames.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Actions are stepped once per frame by the action manager. Durations are in seconds and are
// counted in whole frames: an action of d seconds takes round(d * 60) frames and ends exactly
// at its end state on the last of them.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Called by the action manager when the action is taken off its node before its end (a
    // stop from a callback, the node's cleanup). From then on no part of it runs, not even the
    // rest of the frame it was stopped in: actions made of parts pass it on and stop stepping.
    virtual void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    // One frame.
    virtual void step() = 0;
    virtual bool isDone() const = 0;
    // Frames the action needs; 0 for instant actions, -1 for endless ones.
    virtual int totalFrames() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the action manager keeps the target alive
    int tag_ = kInvalidTag;
    bool cancelled_ = false;  // reset by a new start
};

// An action with a known length in frames, interpolated from 0 to 1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step() override;
    // A zero-time action is done only once it has been stepped, so that it still applies its end
    // state when something asks whether it is done before stepping it (a spawn does).
    bool isDone() const override { return started_ && stepped_ && elapsedFrames_ >= totalFrames_; }
    int totalFrames() const override { return totalFrames_; }
    float getDuration() const { return duration_; }
    int elapsedFrames() const { return elapsedFrames_; }
    // t runs from 0 to 1 over the action.
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float seconds);
    float duration_ = 0.0f;
    int totalFrames_ = 0;
    int elapsedFrames_ = 0;
    bool started_ = false;
    bool stepped_ = false;  // stepped at least once since the start
};

// An action that happens at once, within the frame it is reached.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return done_; }
    int totalFrames() const override { return 0; }

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

}  // namespace engine
