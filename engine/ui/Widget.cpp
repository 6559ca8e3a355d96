/*
 * Turns touches into press, move, end and cancel events for a widget, and sizes and places it by
 * fractions of its parent. onTouchBegan decides whether the widget claims a touch; the later
 * handlers keep highlighted_ in step with the finger, and onTouchEnded reads it to tell a click
 * from a cancel. Once an enclosing scroll view takes the touch over, cancelledByScroll_ silences
 * the rest of it.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return createNode<Widget>(); }

// The listener's callbacks capture a raw this, so it has to leave the dispatcher before the widget
// is gone.
Widget::~Widget() {
    if (listener_) Director::instance().getEventDispatcher().removeEventListener(listener_.get());
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    if (!enabled) {
        if (listener_) dispatcher.removeEventListener(listener_.get());
        listener_ = nullptr;
        setHighlighted(false);
        return;
    }
    // A new listener is made at each enabling, so it has to be given the swallow setting kept in
    // swallow_.
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Written directly, without onPressStateChanged: onEnabledChanged below is the one hook that
    // runs for this change.
    if (!enabled) highlighted_ = false;
    onEnabledChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    swallowSetByHand_ = true;
    if (listener_) listener_->setSwallowTouches(swallow);
}

// The search for a scroll view needs the parent chain, so it is done on entering and not at
// creation. A choice made through setSwallowTouches takes precedence.
void Widget::onEnter() {
    Node::onEnter();
    // Inside a scroll view the view must see the touch too, or it could never be dragged.
    if (!swallowSetByHand_ && enclosingScrollView()) {
        swallow_ = false;
        if (listener_) listener_->setSwallowTouches(false);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space the box is upright with its corner at 0,0, so rotation and scale
    // need no further handling.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* n = parent_; n; n = n->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    }
    return nullptr;
}

bool Widget::isScrollingTouch(const Touch* touch) const {
    ScrollView* view = enclosingScrollView();
    return view && view->isDragTouch(touch);
}

bool Widget::onTouchBegan(Touch* touch) {
    Vec2 p = touch->getLocation();
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hitTest(p)) return false;
    // Content scrolled out of a view is clipped away and must not take touches either.
    if (ScrollView* view = enclosingScrollView()) {
        if (!view->hitTest(p)) return false;
    }
    // The move position starts at the press point, so it is valid even if the finger never moves.
    touchBegan_ = touchMoved_ = p;
    cancelledByScroll_ = false;
    RefPtr<Widget> keep(this);  // the callback may remove this widget
    setHighlighted(true);
    fire(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    // A widget taken off the screen while pressed hears no more of that touch.
    if (cancelledByScroll_ || !running_) return;
    touchMoved_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    if (isScrollingTouch(touch)) {
        // The finger is scrolling the view: this touch is no longer a press of the widget.
        cancelledByScroll_ = true;
        setHighlighted(false);
        fire(TouchEventType::Canceled);
        return;
    }
    // Sliding off the widget releases it and sliding back presses it again, within the same touch.
    setHighlighted(hitTest(touchMoved_));
    fire(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    // After a scroll took over, Canceled has already been fired, so the end only clears the state.
    if (cancelledByScroll_ || !running_) {
        cancelledByScroll_ = false;
        highlighted_ = false;
        return;
    }
    touchEnded_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    // Must be read before the highlight is cleared below. It reflects the last move, or the press
    // if there was none.
    const bool inside = highlighted_ && !isScrollingTouch(touch);
    setHighlighted(false);
    if (inside) {
        fire(TouchEventType::Ended);
        // enabled_ is checked after Ended has fired, because that handler may have disabled the
        // widget.
        if (clickCallback_ && enabled_) {
            ClickCallback click = clickCallback_;  // the touch callback may replace it
            click(this);
        }
    } else {
        fire(TouchEventType::Canceled);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (cancelledByScroll_ || !running_) {
        cancelledByScroll_ = false;
        highlighted_ = false;
        return;
    }
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    fire(TouchEventType::Canceled);
}

void Widget::fire(TouchEventType type) {
    if (!touchCallback_) return;
    TouchEventCallback cb = touchCallback_;  // a handler may replace its own callback
    cb(this, type);
}

void Widget::setHighlighted(bool on) {
    // The hook runs only on a real change, so repeated moves inside the box do not trigger it
    // again.
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged();
}

// Reads the parent's size as it is now, so a parent must be laid out before its children. With a
// parent of 800 by 1280, a size percent of 0.5, 0.25 gives 400 by 320.
void Widget::updateLayoutFromParent() {
    if (!parent_) return;
    const Size ps = parent_->getContentSize();
    if (sizeType_ == SizeType::Percent) setContentSize(Size(ps.width * sizePercent_.x, ps.height * sizePercent_.y));
    if (positionType_ == PositionType::Percent)
        setPosition(Vec2(ps.width * positionPercent_.x, ps.height * positionPercent_.y));
}

}  // namespace ui
}  // namespace engine
