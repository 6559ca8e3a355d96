// engine/scene/Node.h -- the node tree: every visible thing of the engine and the game is a Node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

// What a node is drawn with: the transform from its own space to design space and the opacity
// and colour it inherits.
struct DrawContext {
    AffineTransform toDesign;
    float opacity = 1.0f;  // 0..1, already multiplied down the tree
    Color3B color;         // tint, already multiplied down the tree
};

class Node : public Ref {
public:
    static Node* create();

    // ---- tree -----------------------------------------------------------------------------
    // Children are ordered by z-order, then by the order they were added.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removal with cleanup stops the child's actions and schedules (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree for the first node with this name.
    Node* findDescendant(const std::string& name) const;
    template <typename T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // ---- identity -------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    static constexpr int kInvalidTag = -1;

    // ---- geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p) {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // A position as a fraction of the parent's content size (editor layouts use it).
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& a) {
        anchor_ = a;
        dirty_ = true;
    }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) {
        contentSize_ = s;
        dirty_ = true;
    }
    const Size& getContentSize() const { return contentSize_; }
    // When true the node's origin sits at its position whatever the anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        dirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        dirty_ = true;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        dirty_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        dirty_ = true;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        dirty_ = true;
    }
    // The uniform scale; with different axis scales, the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise (the screen's y axis points up).
    void setRotation(float degrees) {
        rotation_ = degrees;
        dirty_ = true;
    }
    float getRotation() const { return rotation_; }

    // The node's box in its parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // ---- look -----------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0..255. When cascading is on (the default), children are drawn with this opacity and tint
    // multiplied into their own; colour layers switch it off so a dim backdrop does not dim its dialog..
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- life in the running scene --------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops this node's actions and schedules and those of the subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions --------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- schedules (keyed by this node and a name) ----------------------------------------
    using FrameCallback = std::function<void(float dt)>;
    // Every frame, before the interval timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Every interval seconds (0: every frame), repeat+1 times (kRepeatForever: forever), first after delay.
    void schedule(const FrameCallback& cb, const std::string& key);
    void schedule(const FrameCallback& cb, float interval, const std::string& key);
    void schedule(const FrameCallback& cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const FrameCallback& cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();  // actions and schedules of this node only
    void resume();
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    // ---- drawing --------------------------------------------------------------------------
    // Walks the subtree in draw order: children below zero, self, the rest.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    // Draws this node alone; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const DrawContext& context) {
        (void)renderer;
        (void)context;
    }
    DrawContext childContext(const DrawContext& parent) const;
    // Still: the subtree looks the same from frame to frame (a board's picture, a path), so a
    // backend may draw it once into a picture of the frame's size and show that while nothing
    // in it changes; any change shows at once (it is compared with what was kept), but a
    // subtree that changes every frame costs more marked still than moving (the default).
    void setStill(bool still) { still_ = still; }
    bool isStill() const { return still_; }

    // Arbitrary user data owned elsewhere.
    void setUserData(void* p) { userData_ = p; }
    void* getUserData() const { return userData_; }

    virtual bool init() { return true; }

protected:
    Node();
    ~Node() override;
    template <typename T, typename... A> friend T* createNode(A&&...);
    template <typename T, typename I> friend T* createNodeWith(I&&);

    void sortChildren() const;
    // Visits one child, between the renderer's still-layer calls when it is marked still.
    static void visitChild(Node* child, Renderer& renderer, const DrawContext& inherited);

    Node* parent_ = nullptr;               // not retained: the parent owns the child
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    // The node-to-parent transform, recomputed only after a geometry setter has set dirty_: every
    // node is visited each frame, most of them unmoved, and the sine and cosine are the cost.
    mutable AffineTransform transform_;
    mutable bool dirty_ = true;
    // Cosine and sine of the rotation they were taken for: a moving ball's position changes
    // every frame, its rotation only where the path turns.
    mutable float trigRotation_ = 0.0f;
    mutable float cosRotation_ = 1.0f, sinRotation_ = 0.0f;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    bool running_ = false;
    bool still_ = false;
    void* userData_ = nullptr;
};

namespace detail {
// The end of every create: a node whose set-up worked goes to the autorelease pool, one whose
// set-up failed is freed, and the caller gets null.
template <typename T> T* autoreleaseIfInitialised(T* node, bool initialised) {
    if (!initialised) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}
}  // namespace detail

// Creates a T with `new`, runs init(), and hands it to the autorelease pool; null if init fails
// (no engine node's init does).
template <typename T, typename... Args> T* createNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    return detail::autoreleaseIfInitialised(node, node->init());
}

// The same for a node whose set-up takes arguments: `init(node)` runs the set-up and says
// whether it worked, for example
//     return createNodeWith<GameFailLayer>([&](GameFailLayer& l) { return l.initWith(level, play); });
// A T whose constructor is not public befriends this function.
template <typename T, typename Init> T* createNodeWith(Init&& init) {
    T* node = new T();
    return detail::autoreleaseIfInitialised(node, static_cast<bool>(init(*node)));
}

}  // namespace engine
