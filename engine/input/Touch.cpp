/*
 * Creates autoreleased touches; whoever keeps one beyond the current pool must retain it.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& p) {
    auto* t = new Touch(id, p);
    t->autorelease();
    return t;
}

}  // namespace engine
