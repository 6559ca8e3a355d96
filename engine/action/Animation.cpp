/*
 * Builds animations from sprite frames or cache names, and turns the delay in seconds into whole
 * game frames. The by-name factory looks up its frames and goes through create().
 */
#include "engine/action/Animation.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delaySeconds, unsigned loops) {
    Animation* a = new Animation();
    for (SpriteFrame* f : frames) a->frames_.emplace_back(f);
    a->delay_ = delaySeconds;
    // Uses the setter so that 0 loops becomes 1.
    a->setLoops(loops);
    a->autorelease();
    return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delaySeconds, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    for (const std::string& n : names) frames.push_back(SpriteFrameCache::instance().getSpriteFrameByName(n));
    return create(frames, delaySeconds, loops);
}

// Even a delay of 0 holds each picture for one frame.
int Animation::framesPerPicture() const { return std::max(1, Scheduler::secondsToFrames(delay_)); }

}  // namespace engine
