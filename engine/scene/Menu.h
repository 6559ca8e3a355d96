// engine/scene/Menu.h -- a layer of menu items that turns touches into item presses.
#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A touch that goes down on an enabled item is claimed and swallowed; the item looks pressed while
// the finger is on it and its callback runs when the touch ends inside it. Touches that miss every
// item pass on to others. Sits at the design area's centre by default; items are its children.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);

    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Lines the items up in a column (padding between them), centred on the menu's origin.
    void alignItemsVertically(float padding = 5.0f);

    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool shownInTree() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;  // the item under the claimed touch; null when none
    bool enabled_ = true;
};

}  // namespace engine
