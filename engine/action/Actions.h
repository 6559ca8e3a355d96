// engine/action/Actions.h -- the interval and instant actions nodes run.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Moves to a fixed point. Repeated on a node that nothing else moves, the second round starts at
// the end point and stands still.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float s, const Vec2& to) : ActionInterval(s), to_(to) {}
    Vec2 from_, to_;
};

// Moves by an offset from wherever the target stands at each start, so three rounds of (10, 0) end
// 30 further on.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float s, const Vec2& d) : ActionInterval(s), delta_(d) {}
    Vec2 from_, delta_;
};

// Scales to absolute factors, whatever the scale was at the start; the single-value create() uses
// it for both axes.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float s, float sx, float sy) : ActionInterval(s), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale found at each start, so two rounds with factor 2 take a scale of 1 to 4.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleBy(float s, float sx, float sy) : ActionInterval(s), byX_(sx), byY_(sy) {}
    float fromX_ = 1, fromY_ = 1, byX_, byY_;
};

class RotateTo : public ActionInterval {
public:
    // Turns the short way round to the given angle (degrees, clockwise).
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float s, float d) : ActionInterval(s), to_(d) {}
    // diff_ is the signed turn worked out at each start; update() uses it and not to_, so the
    // final angle may differ from to_ by whole turns.
    float from_ = 0, to_, diff_ = 0;
};

// Turns by a signed amount with no shortening: 720 is two full turns, and a negative value turns
// the other way.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float s, float d) : ActionInterval(s), by_(d) {}
    float from_ = 0, by_;
};

// Fades from the opacity the target has at the start, so a fade begun halfway through another does
// not jump.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float s, uint8_t o) : ActionInterval(s), to_(o) {}
    // The 255 only fills the field until startWithTarget() reads the real opacity.
    uint8_t from_ = 255, to_;
};

// Does not set the opacity to 0 first: on a target already at 255 nothing changes to the eye.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);

protected:
    explicit FadeIn(float s) : FadeTo(s, 255) {}
};

// Ends at opacity 0 without calling setVisible() or taking the node out of its parent; Hide or
// RemoveSelf can follow for that.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);

protected:
    explicit FadeOut(float s) : FadeTo(s, 0) {}
};

// Blends red, green and blue separately from the colour at the start, each rounded and held to
// 0..255.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float s, Color3B c) : ActionInterval(s), to_(c) {}
    Color3B from_, to_;
};

// Fills time, mostly of use inside a Sequence: update() is empty, so the target is left alone
// while the frames pass.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float) override {}

protected:
    explicit DelayTime(float s) : ActionInterval(s) {}
};

// Runs its actions one after the other. Instant actions that follow an interval action run in
// the same frame that action ends.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void step() override;
    // Also true for an empty sequence before its first step.
    bool isDone() const override { return index_ >= actions_.size(); }
    int totalFrames() const override;

protected:
    explicit Sequence(const std::vector<Action*>& actions);
    void startCurrent();
    std::vector<RefPtr<Action>> actions_;
    std::size_t index_ = 0;
    // True once actions_[index_] has been started, and false again when index_ moves on, so stop()
    // never reaches a child that has not begun.
    bool currentStarted_ = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void step() override;
    bool isDone() const override;
    int totalFrames() const override;

protected:
    explicit Spawn(const std::vector<Action*>& actions);
    // Stepped in list order, so when two children set the same property the later one decides what
    // the frame shows.
    std::vector<RefPtr<Action>> actions_;
};

// Runs an action `times` times in a row (a fresh start each time).
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void step() override;
    bool isDone() const override { return done_ >= times_; }
    int totalFrames() const override;

protected:
    Repeat(Action* a, unsigned times) : inner_(a), times_(times) {}
    RefPtr<Action> inner_;
    unsigned times_;
    // Counts finished rounds, not started ones; startWithTarget() sets it back to 0.
    unsigned done_ = 0;
};

// Restarts its action until it is stopped or cancelled from outside. In a Sequence, nothing placed
// after it is reached.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void step() override;
    bool isDone() const override { return false; }
    // Passed on by Sequence, Spawn and Repeat, which report themselves endless when they hold such
    // an action.
    int totalFrames() const override { return -1; }

protected:
    explicit RepeatForever(Action* a) : inner_(a) {}
    RefPtr<Action> inner_;
};

// Elastic easing of an interval action (period 0.3 by default).
class EaseElasticIn : public ActionInterval {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;

protected:
    EaseElasticIn(ActionInterval* a, float p);
    // Gets start, update, stop and cancel from the wrapper but no step(), so the wrapper alone
    // keeps the time.
    RefPtr<ActionInterval> inner_;
    // Length of one swing as a share of the whole run: 0.3 is a full wave in 30% of the duration.
    // update() divides by it, so it must not be 0.
    float period_;
};

// The mirror image of EaseElasticIn, out(t) = 1 - in(1 - t): the swings come early and settle on
// the end value.
class EaseElasticOut : public ActionInterval {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void update(float t) override;

protected:
    EaseElasticOut(ActionInterval* a, float p);
    RefPtr<ActionInterval> inner_;
    float period_;
};

// An empty function is accepted and does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void execute() override;
};

// Sets only the visible flag; a node that FadeOut took to opacity 0 also needs its opacity raised.
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

// Jumps to the point in one go, so a MoveTo after it in a Sequence starts from there.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& p);

protected:
    explicit Place(const Vec2& p) : to_(p) {}
    void execute() override;
    Vec2 to_;
};

}  // namespace engine
