#include "engine/schedule/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Scheduler::secondsToFrames(float seconds) {
    if (seconds <= 0.0f) return 0;
    // Rounds to the nearest frame: 0.1 s gives 6 frames, while 0.008 s is 0.48 frames and gives 0.
    return static_cast<int>(std::lround(seconds * 60.0f));
}

std::int64_t Scheduler::secondsToTicks(float seconds) {
    if (seconds <= 0.0f) return 0;
    return std::llround(static_cast<double>(seconds) * 60.0 * static_cast<double>(kTicksPerFrame));
}

void Scheduler::scheduleUpdate(void* target, int priority, Callback cb) {
    for (auto& e : updates_)
        if (e->target == target && !e->removed) {
            e->cb = std::move(cb);
            e->priority = priority;
            return;
        }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->cb = std::move(cb);
    e->priority = priority;
    e->isUpdate = true;
    e->fresh = stepping_;
    // upper_bound finds the slot after equal priorities, so with 0, 0, 5 in the list a new 0 goes
    // in third.
    auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::shared_ptr<Entry>& x) { return p < x->priority; });
    updates_.insert(it, e);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : updates_)
        if (e->target == target) e->removed = true;
    if (!stepping_) compact();
}

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    // Rescheduling an existing key updates it in place.
    for (auto& e : timers_) {
        if (e->target == target && e->key == key && !e->removed) {
            e->removed = true;
            break;
        }
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->cb = std::move(cb);
    e->intervalTicks = secondsToTicks(interval);
    // The first firing comes after the delay, or after one interval when there is no delay.
    e->ticksUntilFire = delay > 0.0f ? secondsToTicks(delay) : e->intervalTicks;
    e->forever = repeat == kRepeatForever;
    e->repeatsLeft = e->forever ? 0 : repeat;
    e->fresh = stepping_;
    timers_.push_back(e);
    if (paused) pauseTarget(target);
    if (!stepping_) compact();
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& e : timers_)
        if (e->target == target && e->key == key) e->removed = true;
    if (!stepping_) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& e : timers_)
        if (e->target == target) e->removed = true;
    for (auto& e : updates_)
        if (e->target == target) e->removed = true;
    // Dropping the pause lets the same target start unpaused if it schedules again.
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
    if (!stepping_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->removed = true;
    for (auto& e : updates_) e->removed = true;
    paused_.clear();
    if (!stepping_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (const auto& e : timers_)
        if (e->target == target && e->key == key && !e->removed) return true;
    return false;
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) paused_.push_back(target);
}

void Scheduler::resumeTarget(void* target) {
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& e : timers_) n += e->removed ? 0 : 1;
    return n;
}

void Scheduler::compact() {
    auto gone = [](const std::shared_ptr<Entry>& e) { return e->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
}

void Scheduler::step() {
    stepping_ = true;
    for (auto& e : updates_) e->fresh = false;
    for (auto& e : timers_) e->fresh = false;

    // Copies of the lists: callbacks may add entries (they wait for the next step) and
    // remove any entry (it is skipped from then on). Entries are shared, so a removal is seen.
    std::vector<std::shared_ptr<Entry>> updates = updates_;
    for (auto& e : updates) {
        if (e->removed || e->fresh || isTargetPaused(e->target)) continue;
        Callback cb = e->cb;  // the callback may replace or remove itself
        cb(kFrameSeconds);
    }

    std::vector<std::shared_ptr<Entry>> timers = timers_;
    for (auto& e : timers) {
        if (e->removed || e->fresh || isTargetPaused(e->target)) continue;
        stepTimer(*e);
    }
    stepping_ = false;
    compact();
}

void Scheduler::stepTimer(Entry& e) {
    ++e.framesSinceFire;
    e.ticksUntilFire -= kTicksPerFrame;
    // Due within half a frame from now: this is the frame nearest the due time.
    if (e.ticksUntilFire >= kTicksPerFrame / 2) return;
    const float elapsed = static_cast<float>(e.framesSinceFire) * kFrameSeconds;
    e.framesSinceFire = 0;
    bool last = !e.forever && e.repeatsLeft == 0;
    if (last)
        e.removed = true;
    else {
        if (!e.forever) --e.repeatsLeft;
        // What is left over carries to the next firing. A timer faster than the frame would fall
        // ever further behind; it fires every frame and drops the surplus.
        e.ticksUntilFire = std::max(e.ticksUntilFire + e.intervalTicks, -kTicksPerFrame / 2);
    }
    Callback cb = e.cb;  // the callback may replace or remove its own entry
    cb(elapsed);
}

}  // namespace engine
