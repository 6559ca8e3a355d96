// engine/base/Ref.h -- intrusive reference counting, visible to the engine and the game.
#pragma once

namespace engine {

// An object whose lifetime is a count of owners. `create` functions hand new objects to the
// autorelease pool, so an object nobody retains is freed when the pool drains at frame end.
// No create of the engine returns null: one whose data cannot be read logs the file and the
// reason and returns an object that shows or does nothing (its header says which), so callers
// need no null check. Game creates that can fail say so, and when, beside their declaration.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Queues one release for the end of the current frame. Returns this for chaining.
    Ref* autorelease();

    int referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refCount_ = 1;  // the creator's reference
};

}  // namespace engine
