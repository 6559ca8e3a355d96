// engine/schedule/Scheduler.h -- per-frame, interval and once callbacks, keyed by target and name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Time is counted in whole frames of 1/60 s: an interval of 1.0 s fires every 60 frames.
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
        int intervalFrames = 0;
        int framesUntilFire = 0;
        unsigned repeatsLeft = 0;  // firings after the next one
        bool forever = false;
        bool removed = false;
        bool fresh = true;  // added during this step: skipped until the next
    };
    std::vector<std::shared_ptr<Entry>> updates_;
    std::vector<std::shared_ptr<Entry>> timers_;
    std::vector<void*> paused_;
    bool stepping_ = false;

    void compact();
};

}  // namespace engine
