// engine/scene/ArmatureAnimation.h -- plays an armature's numbered animations, frame by frame.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Armature;
struct ArmatureData;

class ArmatureAnimation : public Ref {
public:
    // Called once when a non-looping animation has shown its last picture for its full time.
    using CompletionCallback = std::function<void(Armature* armature, int index, const std::string& name)>;

    static ArmatureAnimation* create(Armature* owner);

    // Starts animation number index from its first picture. An index the armature does not have
    // is logged and changes nothing.
    void playWithIndex(int index);
    // The same by name.
    void play(const std::string& name);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    int getCurrentAnimationIndex() const { return index_; }  // -1 before the first play
    const std::string& getCurrentAnimationName() const;
    int getAnimationCount() const;
    bool isPlaying() const { return index_ >= 0 && !complete_ && !paused_; }
    bool isComplete() const { return complete_; }
    // The picture shown now, 0-based (-1 when nothing plays).
    int getCurrentFrameIndex() const { return frame_; }
    // Multiplies the file's frame rate (1 = as written).
    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }
    void setCompletionCallback(const CompletionCallback& cb) { onComplete_ = cb; }

    // One game frame of 1/60 s; the armature calls it.
    void step();

private:
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    void showFrame(int frame);

    Armature* owner_;  // not retained: the armature owns this object
    int index_ = -1;
    int frame_ = -1;
    double elapsedSeconds_ = 0.0;
    float speedScale_ = 1.0f;
    bool complete_ = false;
    bool paused_ = false;
    CompletionCallback onComplete_;
};

}  // namespace engine
