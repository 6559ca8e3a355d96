/*
 * Routes a touch to the menu's items: a press selects the item under it, sliding moves the
 * selection, and a release activates the item if the touch is still on it. The pressed item is the
 * state the touch callbacks share. The listener is made at init but is registered only between
 * onEnter and onExit.
 */
#include "engine/scene/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createNode<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* m = create();
    for (MenuItem* i : items)
        if (i) m->addItem(i);
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size win = Director::instance().getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    // The anchor is ignored for position, so the menu's origin lies at the screen's centre, (400,
    // 640) for an 800x1280 design, and an item at (0, 0) sits there.
    setPosition(Vec2(win.width / 2, win.height / 2));

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        // Returning false leaves the touch unclaimed, so a hidden or disabled menu, or a press
        // between items, does not swallow it.
        if (!enabled_ || !shownInTree()) return false;
        MenuItem* item = itemAt(t->getLocation());
        if (!item) return false;
        pressed_ = item;
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        MenuItem* item = itemAt(t->getLocation());
        if (item == pressed_.get()) return;
        if (pressed_) pressed_->unselected();
        pressed_ = item;
        if (pressed_) pressed_->selected();
    };
    listener_->onTouchEnded = [this](Touch* t) {
        // The local reference keeps the item alive and pressed_ is cleared before activate, whose
        // action may take this menu off the screen and so run onExit.
        RefPtr<MenuItem> item = pressed_;
        pressed_.reset();
        if (!item) return;
        item->unselected();
        // An item hidden or disabled during the press is no longer found here, so it is not
        // activated.
        if (itemAt(t->getLocation()) == item.get()) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*) {
        if (pressed_) pressed_->unselected();
        pressed_.reset();
    };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    if (!listener_->isRegistered())
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    // Leaving in mid-press clears the highlight, so the item does not come back looking pressed.
    if (pressed_) pressed_->unselected();
    pressed_.reset();
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
    Layer::onExit();
}

bool Menu::shownInTree() const {
    // A hidden ancestor hides the menu too, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    // Topmost first: the last child in draw order wins.
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        // Items that cannot be pressed are passed over, so one beneath them can take the touch.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding leaves one gap fewer than there are items. Three items 100 high with
    // padding 20 give 340, so y starts at 170 and the positions are 120, 0 and -120. Hidden
    // children take up space as well.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0, y - h / 2.0f));
        y -= h + padding;
    }
}

}  // namespace engine
