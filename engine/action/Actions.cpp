/*
 * Moves, scales, turns, fades and tints nodes over time, and combines such actions into larger
 * ones. An interval action reads the target's present value in startWithTarget(), then update()
 * sets the target from that value and the progress t, so one object can be started again and
 * again. The composites drive their children in a fixed order: start, step until isDone(), then
 * stop. A step may run a callback that cancels the whole tree, so the composites look at
 * cancelled_ after each child step. The easings skip the child's step() and pass a bent t straight
 * to its update().
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Hands the new object to the autorelease pool, so a create() result lives on only if something
// retains it, such as a composite's RefPtr.
template <typename T> T* autoreleased(T* a) {
    a->autorelease();
    return a;
}
// Not clamped: from 10 to 20 at t = 1.2 gives 22. At t == 1 float rounding can miss b slightly, so
// MoveTo and ScaleTo set their end value directly.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// A colour or opacity channel; eased progress can run past 0 and 1, so clamp the value, not t.
uint8_t channel(uint8_t from, uint8_t to, float t) {
    // Clamping comes before the cast, which could not hold the value otherwise: 200 to 255 at t =
    // 1.1 gives 260.5, held to 255.
    return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, lerp(from, to, t)))));
}
}  // namespace

// ---- move, scale, rotate, fade, tint, delay -------------------------------------------------

MoveTo* MoveTo::create(float s, const Vec2& to) { return autoreleased(new MoveTo(s, to)); }
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at the start, not in create(), so a move later in a Sequence begins where the earlier
    // action left the node.
    from_ = t->getPosition();
}
void MoveTo::update(float t) {
    // Exactly the end at t == 1; beyond it (elastic easing overshoots) keep interpolating.
    target_->setPosition(t == 1.0f ? to_ : Vec2(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)));
}

MoveBy* MoveBy::create(float s, const Vec2& d) { return autoreleased(new MoveBy(s, d)); }
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
// Works from the start position, not the current one, so rounding does not build up over the
// frames. It also means two MoveBy on one node at once do not add up: the later set wins.
void MoveBy::update(float t) { target_->setPosition(from_ + delta_ * t); }

ScaleTo* ScaleTo::create(float s, float scale) { return autoreleased(new ScaleTo(s, scale, scale)); }
ScaleTo* ScaleTo::create(float s, float sx, float sy) { return autoreleased(new ScaleTo(s, sx, sy)); }
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (t == 1.0f)
        target_->setScale(toX_, toY_);
    else
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(float s, float scale) { return autoreleased(new ScaleBy(s, scale, scale)); }
ScaleBy* ScaleBy::create(float s, float sx, float sy) { return autoreleased(new ScaleBy(s, sx, sy)); }
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
// The factor applies to the starting scale: from 2 with a factor of 1.5, t = 0.5 gives 2.5 and the
// end is 3. A start scale of 0 stays 0.
void ScaleBy::update(float t) { target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t)); }

RotateTo* RotateTo::create(float s, float d) { return autoreleased(new RotateTo(s, d)); }
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Drops whole turns and keeps the sign, so a node at 730 starts from 10.
    from_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = to_ - from_;
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370 instead
    // of back through 180. Exactly 180 either way is left as it is.
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}
void RotateTo::update(float t) { target_->setRotation(from_ + diff_ * t); }

RotateBy* RotateBy::create(float s, float d) { return autoreleased(new RotateBy(s, d)); }
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(from_ + by_ * t); }

FadeTo* FadeTo::create(float s, uint8_t o) { return autoreleased(new FadeTo(s, o)); }
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(channel(from_, to_, t)); }
FadeIn* FadeIn::create(float s) { return autoreleased(new FadeIn(s)); }
FadeOut* FadeOut::create(float s) { return autoreleased(new FadeOut(s)); }

TintTo* TintTo::create(float s, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(s, Color3B(r, g, b)));
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    target_->setColor(Color3B(channel(from_.r, to_.r, t), channel(from_.g, to_.g, t), channel(from_.b, to_.b, t)));
}

DelayTime* DelayTime::create(float s) { return autoreleased(new DelayTime(s)); }

// ---- sequence -----------------------------------------------------------------------------

Sequence::Sequence(const std::vector<Action*>& actions) {
    // Null entries are dropped. If nothing is left, isDone() is true from the start and step()
    // does nothing.
    for (Action* a : actions)
        if (a) actions_.emplace_back(a);
}
Sequence* Sequence::create(std::initializer_list<Action*> a) {
    return autoreleased(new Sequence(std::vector<Action*>(a)));
}
Sequence* Sequence::create(const std::vector<Action*>& a) { return autoreleased(new Sequence(a)); }

// Lengths add up: 30, 0 and 15 give 45. A negative length means endless, and one such child makes
// the whole sequence endless.
int Sequence::totalFrames() const {
    int total = 0;
    for (const auto& a : actions_) {
        int f = a->totalFrames();
        if (f < 0) return -1;
        total += f;
    }
    return total;
}

// No child is started here; step() starts each one when its turn comes, so it reads the target as
// the earlier ones left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::startCurrent() {
    actions_[index_]->startWithTarget(target_);
    currentStarted_ = true;
}

void Sequence::stop() {
    // Children that finished were already stopped in step(), so only one that is under way needs
    // it.
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    Action::stop();
}

void Sequence::cancel() {
    Action::cancel();
    // Reaches all children, started or not, so a nested composite whose step() is still on the
    // stack is told as well.
    for (auto& a : actions_) a->cancel();
}

void Sequence::step() {
    // Hold ourselves: a step may run a callback that stops this action.
    RefPtr<Action> self(this);
    // Lets one child with a length use up the frame. For a 2-frame move, a callback and a 3-frame
    // move, the second step ends the first move and runs the callback; the other move starts in
    // the third step, which keeps the total at 5.
    bool consumedFrame = false;
    while (index_ < actions_.size()) {
        Action* current = actions_[index_].get();
        // A nested composite made only of instants also has length 0 and counts as instant; an
        // endless child, at -1, does not.
        bool instant = current->totalFrames() == 0;
        if (!instant && consumedFrame) return;  // the next interval action starts next frame
        if (!currentStarted_) startCurrent();
        current->step();
        // After a cancel, index_ stays put and the child is not stopped from here.
        if (cancelled_ || !current->isDone()) return;
        current->stop();
        ++index_;
        currentStarted_ = false;
        if (!instant) consumedFrame = true;
    }
}

// ---- spawn --------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<Action*>& actions) {
    for (Action* a : actions)
        if (a) actions_.emplace_back(a);
}
Spawn* Spawn::create(std::initializer_list<Action*> a) { return autoreleased(new Spawn(std::vector<Action*>(a))); }
Spawn* Spawn::create(const std::vector<Action*>& a) { return autoreleased(new Spawn(a)); }

// The longest child decides: 30, 0 and 15 give 30. One endless child makes it -1, and no children
// give 0.
int Spawn::totalFrames() const {
    int most = 0;
    for (const auto& a : actions_) {
        int f = a->totalFrames();
        if (f < 0) return -1;
        most = std::max(most, f);
    }
    return most;
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // All children start at once and so read the same starting state, unlike those of a Sequence.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& a : actions_)
        if (!a->isDone()) a->stop();
}

void Spawn::cancel() {
    Action::cancel();
    for (auto& a : actions_) a->cancel();
}

void Spawn::step() {
    RefPtr<Action> self(this);
    for (auto& a : actions_) {
        // Relies on a child still answering done after its stop(); otherwise it would be stepped
        // again.
        if (a->isDone()) continue;
        a->step();
        // After a cancel the children further down the list get no step in this frame.
        if (cancelled_) return;
        if (a->isDone()) a->stop();
    }
}

bool Spawn::isDone() const {
    for (const auto& a : actions_)
        if (!a->isDone()) return false;
    return true;
}

// ---- repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(Action* a, unsigned times) { return autoreleased(new Repeat(a, times)); }

int Repeat::totalFrames() const {
    int f = inner_->totalFrames();
    // Three rounds of 20 frames give 60; an endless inner action stays endless whatever the count.
    return f < 0 ? -1 : f * static_cast<int>(times_);
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = 0;
    // With zero times the inner action is never started, and step() and stop() leave it alone
    // because isDone() is already true.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (!isDone()) inner_->stop();
}

void Repeat::cancel() {
    Action::cancel();
    inner_->cancel();
}

void Repeat::step() {
    RefPtr<Action> self(this);
    // An instant inner action runs all its rounds in one frame: five rounds of a CallFunc make
    // five calls in this step. One with a length gets a single step per frame.
    bool instant = inner_->totalFrames() == 0;
    do {
        if (isDone()) return;
        inner_->step();
        if (cancelled_ || !inner_->isDone()) return;
        inner_->stop();
        ++done_;
        // Not restarted after the last round, so stop() has nothing left to end once isDone() is
        // true.
        if (done_ < times_) inner_->startWithTarget(target_);
    } while (instant);
}

RepeatForever* RepeatForever::create(Action* a) { return autoreleased(new RepeatForever(a)); }
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
void RepeatForever::stop() { inner_->stop(); }
void RepeatForever::cancel() {
    Action::cancel();
    inner_->cancel();
}
// Takes one step per frame even when the inner action is instant; looping as Repeat does would
// never return. The restart follows at once, so the inner action is under way between steps and
// stop() needs no check.
void RepeatForever::step() {
    RefPtr<Action> self(this);
    inner_->step();
    if (!cancelled_ && inner_->isDone()) {
        inner_->stop();
        inner_->startWithTarget(target_);
    }
}

// ---- elastic easing -----------------------------------------------------------------------

EaseElasticIn::EaseElasticIn(ActionInterval* a, float p) : ActionInterval(a->getDuration()), inner_(a), period_(p) {}
EaseElasticIn* EaseElasticIn::create(ActionInterval* a, float p) { return autoreleased(new EaseElasticIn(a, p)); }
void EaseElasticIn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}
void EaseElasticIn::stop() { inner_->stop(); }
void EaseElasticIn::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}
void EaseElasticIn::update(float t) {
    float v;
    // The formula is slightly off 0 at the start, so both ends are passed through exactly; MoveTo
    // and ScaleTo test for t == 1.
    if (t <= 0.0f || t >= 1.0f)
        v = t;
    else {
        // A quarter-period shift makes the sine reach its peak at t = 1, where the curve meets 1.
        // With period 0.3, t = 0.5 gives about -0.016, so a move first swings a little behind its
        // start.
        float s = period_ / 4.0f;
        float u = t - 1.0f;
        v = -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kPi * 2.0f / period_);
    }
    inner_->update(v);
}

EaseElasticOut::EaseElasticOut(ActionInterval* a, float p) : ActionInterval(a->getDuration()), inner_(a), period_(p) {}
EaseElasticOut* EaseElasticOut::create(ActionInterval* a, float p) { return autoreleased(new EaseElasticOut(a, p)); }
void EaseElasticOut::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}
void EaseElasticOut::stop() { inner_->stop(); }
void EaseElasticOut::cancel() {
    ActionInterval::cancel();
    inner_->cancel();
}
void EaseElasticOut::update(float t) {
    float v;
    if (t <= 0.0f || t >= 1.0f)
        v = t;
    else {
        float s = period_ / 4.0f;
        // The swing shrinks as t grows and is centred on 1: with period 0.3, t = 0.5 gives about
        // 1.016, just past the end value.
        v = std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period_) + 1.0f;
    }
    inner_->update(v);
}

// ---- instants -----------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }
void CallFunc::execute() {
    // Calling an empty std::function throws, so an empty one is skipped.
    if (fn_) {
        auto fn = fn_;  // the call may destroy this action
        fn();
    }
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(true); }

Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() { target_->setVisible(true); }
Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() { target_->setVisible(false); }
Place* Place::create(const Vec2& p) { return autoreleased(new Place(p)); }
void Place::execute() { target_->setPosition(to_); }

}  // namespace engine
