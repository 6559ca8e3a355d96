// engine/action/Animation.h -- a list of sprite frames with a delay each: what an Animate plays.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    // delaySeconds: how long each frame shows; loops: how many times the list plays (at least 1).
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delaySeconds, unsigned loops = 1);
    // Frames by cache name. A missing name is logged once by the cache and keeps its slot as an
    // empty picture, so the animation still lasts as long as it was meant to.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delaySeconds,
                                           unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops < 1 ? 1 : loops; }
    // Whether the sprite shows its own picture again when the animation ends (default: keeps the
    // last frame).
    void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginal_; }
    // Game frames each picture stays up (at least 1).
    int framesPerPicture() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginal_ = false;
};

}  // namespace engine
