/*
 * Makes autoreleased views holding a title and a frame size; changing the shared default size
 * affects views created afterwards and leaves existing ones as they are.
 */
#include "engine/scene/View.h"

namespace engine {

namespace {
Size g_defaultFrameSize(540, 960);
}

View* View::create(const std::string& title) { return createWithFrameSize(title, g_defaultFrameSize); }

View* View::createWithFrameSize(const std::string& title, const Size& frameSize) {
    auto* v = new View();
    v->title_ = title;
    v->frameSize_ = frameSize;
    v->autorelease();
    return v;
}

void View::setDefaultFrameSize(const Size& s) { g_defaultFrameSize = s; }
Size View::defaultFrameSize() { return g_defaultFrameSize; }

}  // namespace engine
