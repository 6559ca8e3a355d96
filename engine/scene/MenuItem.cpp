#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = createNode<MenuItem>();
    if (item) item->callback_ = callback;
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the menu (and this item) from the scene.
    RefPtr<MenuItem> keep(this);
    Callback cb = callback_;
    cb(this);
}

}  // namespace engine
