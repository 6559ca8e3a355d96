/*
 * Scrolls by moving one inner container behind a clipped view. Jumps, resizes and drags all go
 * through setInnerContainerPosition, which clamps y, so the range is enforced in one place. Child
 * calls are forwarded to the container, which init must have created first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() { return createNode<ScrollView>(); }

bool ScrollView::init() {
    inner_ = Layout::create();
    inner_->setName("innerContainer");
    // The override of addChild forwards to inner_ and would add the container to itself, hence the
    // explicit Node call.
    Node::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// A view 300 high over content 1000 high gives -700, the position that shows the top.
float ScrollView::minInnerY() const { return contentSize_.height - inner_->getContentSize().height; }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init has created the container.
    if (!inner_) return;
    // The content is never smaller than the view; a larger content keeps its size.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size old = inner_->getContentSize();
    // An empty container starts with its top edge at the view's top.
    const float topGap = old.height > 0 ? contentSize_.height - (inner_->getPositionY() + old.height) : 0.0f;
    Size s(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
    // The new size must be in place before the position is set, because the clamp reads it through
    // minInnerY.
    inner_->setContentSize(s);
    // In a view 300 high, content 500 high at y -100 has its top at 400, a gap of -100. Growing to
    // 800 gives y = 300 - 800 + 100 = -400, so the top is again at 400.
    setInnerContainerPosition(Vec2(0, contentSize_.height - s.height - topGap));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    float y = position.y;
    if (!(y >= minInnerY())) y = minInnerY();  // also catches NaN
    if (y > 0) y = 0;
    inner_->setPosition(0, y);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(0, minInnerY())); }

void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(0, 0)); }

void ScrollView::jumpToPercentVertical(float percent) {
    if (!(percent >= 0.0f)) percent = 0.0f;
    percent = std::min(percent, 100.0f);
    // With a lowest position of -700, 25 percent gives y = -525; getScrolledPercentVertical turns
    // that back into 25.
    setInnerContainerPosition(Vec2(0, minInnerY() * (1.0f - percent / 100.0f)));
}

float ScrollView::getScrolledPercentVertical() const {
    const float range = -minInnerY();
    if (range <= 0) return 0.0f;
    return (1.0f - inner_->getPositionY() / minInnerY()) * 100.0f;
}

bool ScrollView::isDragTouch(const Touch* touch) const {
    // A drag stays a drag even if the finger returns to its starting point, and after it lifts,
    // since only the next onTouchBegan clears the flag.
    if (dragging_) return true;
    return touch && std::fabs(touch->getLocation().y - touch->getStartLocation().y) > kDragThreshold;
}

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

bool ScrollView::onTouchBegan(Touch* touch) {
    dragging_ = false;
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    touchBegan_ = touchMoved_ = touch->getLocation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    touchMoved_ = touch->getLocation();
    if (!dragging_ && !isDragTouch(touch)) return;
    // The first move past the threshold scrolls by the whole distance, so the content stays
    // under the finger.
    const Vec2 from = dragging_ ? touch->getPreviousLocation() : touch->getStartLocation();
    // Set only after the starting point was chosen above, which depends on the old value.
    dragging_ = true;
    // Both points are converted into the view's own space, so the content follows the finger when
    // the view is scaled.
    const float dy = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(from).y;
    setInnerContainerPosition(Vec2(0, inner_->getPositionY() + dy));
}

void ScrollView::onTouchEnded(Touch* touch) { touchEnded_ = touch->getLocation(); }

void ScrollView::onTouchCancelled(Touch* touch) { (void)touch; }

}  // namespace ui
}  // namespace engine
