// engine/schedule/Scheduler.h -- per-frame, interval and once callbacks, keyed by target and name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The clock moves in whole frames of 1/60 s. A timer keeps its time exactly (in millionths of a
// frame) and carries what is left over from one firing to the next, so it fires at the rate it
// names: 0.02 s fires 50 times a second (five frames in six), 1.0 s every 60th frame. Each firing
// falls on the frame nearest its due time, never twice in one frame (a timer faster than the
// frame fires every frame), and a timer's dt is the time since it last fired (or was scheduled).
// Order inside one step: the per-frame updates (by priority, then registration), then the
// timers in registration order. Adding or removing callbacks from inside a callback is safe:
// removed ones stop at once, added ones start on the next step.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void scheduleUpdate(void* target, int priority, Callback cb);
    void unscheduleUpdate(void* target);
    // interval 0 means every frame; repeat is the number of extra firings (kRepeatForever: forever).
    void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs one frame of callbacks.
    void step();
    static int secondsToFrames(float seconds);
    std::size_t timerCount() const;

private:
    struct Entry {
        void* target = nullptr;
        std::string key;
        Callback cb;
        int priority = 0;
        bool isUpdate = false;
        std::int64_t intervalTicks = 0;
        std::int64_t ticksUntilFire = 0;  // to the due time of the next firing; may run below 0
        int framesSinceFire = 0;
        unsigned repeatsLeft = 0;  // firings after the next one
        bool forever = false;
        bool removed = false;
        bool fresh = true;  // added during this step: skipped until the next
    };
    std::vector<std::shared_ptr<Entry>> updates_;
    std::vector<std::shared_ptr<Entry>> timers_;
    std::vector<void*> paused_;
    bool stepping_ = false;

    static constexpr std::int64_t kTicksPerFrame = 1000000;
    static std::int64_t secondsToTicks(float seconds);
    void compact();
    void stepTimer(Entry& e);
};

}  // namespace engine
