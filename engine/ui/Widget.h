// engine/ui/Widget.h -- the base of the editor widgets: touch handling, enable state, percent layout.
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
namespace ui {

class ScrollView;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // How the percent layout treats the position and the size (see LayoutHelper::doLayout).
    enum class PositionType { Absolute, Percent };
    enum class SizeType { Absolute, Percent };

    static Widget* create();

    // ---- touches --------------------------------------------------------------------------
    // A touch-enabled widget registers its own one-by-one listener with scene-graph priority and
    // claims a touch only when it is inside it, enabled, and it and all its ancestors are visible.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Swallowing is on by default, and off inside a scroll view so that the view can still drag.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // True when the design-space point lies inside the widget's box (any rotation or scale).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when this widget and every ancestor are visible.
    bool isVisibleInTree() const;

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // ---- percent layout -------------------------------------------------------------------
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Fractions of the parent's content size (0..1 each way).
    void setPositionPercent(const Vec2& percent) { positionPercent_ = percent; }
    const Vec2& getPositionPercent() const { return positionPercent_; }
    void setSizeType(SizeType type) { sizeType_ = type; }
    SizeType getSizeType() const { return sizeType_; }
    void setSizePercent(const Vec2& percent) { sizePercent_ = percent; }
    const Vec2& getSizePercent() const { return sizePercent_; }
    // Places and sizes this widget from its percentages and its parent's current content size.
    void updateLayoutFromParent();

    void onEnter() override;

protected:
    Widget() = default;
    ~Widget() override;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    // Hooks for the look of the subclasses.
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // True when the touch is scrolling the enclosing scroll view rather than pressing this widget.
    bool isScrollingTouch(const Touch* touch) const;
    void fire(TouchEventType type);
    void setHighlighted(bool on);
    // The nearest scroll view above this widget, or null.
    ScrollView* enclosingScrollView() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool swallowSetByHand_ = false;
    bool highlighted_ = false;
    bool cancelledByScroll_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    TouchEventCallback touchCallback_;
    ClickCallback clickCallback_;

    PositionType positionType_ = PositionType::Absolute;
    SizeType sizeType_ = SizeType::Absolute;
    Vec2 positionPercent_;
    Vec2 sizePercent_{1.0f, 1.0f};
};

}  // namespace ui
}  // namespace engine
