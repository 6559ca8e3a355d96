// engine/scene/MenuItem.h -- something a Menu can press: a box with a callback.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);

    void setCallback(const Callback& callback) { callback_ = callback; }
    // Runs the callback (a press that ended inside the item).
    virtual void activate();
    // The finger went down on the item / left it or came up.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The item's box in its parent's space (what a touch must fall in).
    Rect rect() const { return getBoundingBox(); }

    bool init() override;

protected:
    MenuItem() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
