/*
 * Counts owners and deletes the object when the last reference goes.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    // The count is already 0 inside the destructor, so retaining there stops the program.
    QUORVEL_ASSERT(
        refCount_ > 0,
        "retain() on an object that is already freed or being freed; hold it with a RefPtr while it is still alive");
    ++refCount_;
}

void Ref::release() {
    QUORVEL_ASSERT(
        refCount_ > 0,
        "release() called more often than retain(); each release must match a retain (or the create's own reference)");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged until the pool drains.
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
