// engine/base/AutoreleasePool.h -- the pool of pending releases, drained once per frame.
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The current engine context's (engine/Context.h).
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every queued object once. Objects queued while draining are released too.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
