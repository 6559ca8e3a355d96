/*
 * Counts owners and deletes the object when the last one releases it. autorelease() leaves the
 * count unchanged and queues the release in the pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_ > 0 && "retain() on an object that is already freed");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release() called more often than retain()");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
