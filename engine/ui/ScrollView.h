// engine/ui/ScrollView.h -- a vertical scroll view: a clipped window onto a taller inner container.
#pragma once

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// Children added to the view go into its inner container, whose y position is the scroll: from
// view height - inner height (the top of the content in view) up to 0 (the bottom in view).
// Dragging moves the content with the finger and stops at both ends (no bounce, no fling).
class ScrollView : public Layout {
public:
    enum class Direction { Vertical };

    static ScrollView* create();

    // Vertical distance a finger must travel from where it went down before the touch counts
    // as a drag; from then on it is no tap on any widget inside the view.
    static constexpr float kDragThreshold = 10.0f;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; keeps the content's top edge where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped into the scroll range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    // 0 shows the top of the content, 100 the bottom; clamped to 0..100.
    void jumpToPercentVertical(float percent);
    // Where the view is now on the same scale; 0 when there is nothing to scroll.
    float getScrolledPercentVertical() const;

    // True from the moment the current touch became a drag until the next touch goes down.
    bool isDragging() const { return dragging_; }
    bool isDragTouch(const Touch* touch) const;

    // The view's own children are its content's.
    void addChild(Node* child, int localZOrder) override;
    using Layout::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
    template <typename T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    const std::vector<Node*>& getChildren() const { return inner_->getChildren(); }
    std::size_t getChildrenCount() const { return inner_->getChildrenCount(); }

    void setContentSize(const Size& size) override;
    bool init() override;

protected:
    ScrollView() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    float minInnerY() const;

    Layout* inner_ = nullptr;  // a child of the view, created in init
    Direction direction_ = Direction::Vertical;
    bool dragging_ = false;
};

}  // namespace ui
}  // namespace engine
