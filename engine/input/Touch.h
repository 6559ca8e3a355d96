// engine/input/Touch.h -- one finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    // Where the finger is now, where it was one event ago, and where it went down; design space.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& p) {
        previous_ = location_;
        location_ = p;
    }

private:
    Touch(int id, const Vec2& p) : id_(id), location_(p), previous_(p), start_(p) {}
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
