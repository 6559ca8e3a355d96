/*
 * Implements the scene tree: ownership, entering and leaving the running scene, transforms and
 * drawing. A parent holds one reference per child and passes onEnter(), onExit(), cleanup() and
 * visit() down, so adding or removing a node acts on its whole subtree. Child order and the
 * node-to-parent matrix are worked out lazily behind childrenDirty_ and dirty_, so code that
 * changes z-order or geometry must set the matching flag. Actions, timers and listeners live in
 * the Director's managers, keyed by the node, and are paused and resumed with running_.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

namespace {
// Shared by all nodes and only counted up, so among siblings of equal z-order the one added later
// has the larger number.
unsigned g_arrivalCounter = 0;
}  // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node if something else retains it, so its parent_ is cleared before
    // the reference is given up; otherwise it would point at freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers know this node by its address, and the update callback captures it, so the
    // entries have to go before the memory does.
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllForTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
}

// ---- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int z, int tag) {
    addChild(child, z);
    if (child) child->tag_ = tag;
}

void Node::addChild(Node* child, int z, const std::string& name) {
    addChild(child, z);
    if (child) child->name_ = name;
}

void Node::addChild(Node* child, int z) {
    if (!child) return;  // a game create that failed on its data; it has logged why
    QUORVEL_ASSERT(child != this, "addChild: a node cannot be its own child; add it to another node");
    QUORVEL_ASSERT(!child->parent_,
                   "addChild: the child already has a parent; call child->removeFromParent() "
                   "first (or removeFromParentAndCleanup(false) to keep its actions)");
    // This reference is the tree's ownership of the child; removeChild(), removeAllChildren() and
    // the destructor each give it back once.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
    // A parent that is already running will not get another onEnter() to pass down, so the child
    // is brought in here. Under a parent that is not running, the child waits for the parent's own
    // onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child exits while it is still attached, so its onExit() can still reach the parent. Exit
    // only pauses its actions and timers; without cleanup they stay registered and resume when the
    // node enters a scene again. The release comes last because it may free the child.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> old;
    // The member list is emptied before any handler runs, so an onExit() that adds or removes
    // children here works on children_ and cannot upset the loop over the old list.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Lower z-order comes first and arrival breaks ties: children with (z, arrival) of (1, 5), (0,
    // 6), (0, 7) end up as 6, 7, 5.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Searches the list as it stands, without sorting it first, so when siblings share a tag the
    // one found can depend on whether a sort has run since the last change.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
        if (Node* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

// ---- geometry -----------------------------------------------------------------------------

void Node::setNormalizedPosition(const Vec2& p) {
    // Worked out once from the parent's present size: (0.5, 0.25) in an 800 by 600 parent gives
    // (400, 150). A later resize of the parent does not move the node, and the node must be added
    // to its parent before this call.
    Size ps = parent_ ? parent_->getContentSize() : Size();
    setPosition(p.x * ps.width, p.y * ps.height);
}

AffineTransform Node::nodeToParentTransform() const {
    if (!dirty_) return transform_;
    // Translate to position, rotate (clockwise), scale, then move the anchor to the origin.
    if (rotation_ != trigRotation_) {
        const float quarters = rotation_ / 90.0f;
        // The size limit keeps the cast to int below within range; a larger angle takes the
        // general branch.
        if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
            // A whole number of quarter turns (a ball on a straight stretch of path): the exact
            // values, so the node's edges stay exactly upright and level on the screen.
            static const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, -1, 0, 1};
            // Brings negative turns into 0..3, since % keeps the sign: -90 degrees is -1 quarter,
            // which gives index 3 (cosine 0, sine 1), and 450 degrees is 5 quarters, which gives
            // index 1 (cosine 0, sine -1).
            const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
            cosRotation_ = kCos[q];
            sinRotation_ = kSin[q];
        } else {
            // Negated because rotation_ counts clockwise while a positive mathematical angle turns
            // counterclockwise with y up.
            const float rad = -rotation_ * kPi / 180.0f;
            cosRotation_ = std::cos(rad);
            sinRotation_ = std::sin(rad);
        }
        trigRotation_ = rotation_;
    }
    const float c = cosRotation_, s = sinRotation_;
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    Vec2 anchorPx(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 pos = position_;
    // Layers and scenes keep their origin at the position but still scale and turn about the anchor.
    if (ignoreAnchor_) pos += anchorPx;
    // Chooses the translation that makes the anchor land on pos. A 100 by 50 node with a centred
    // anchor, scale 2 and position (200, 100) has anchorPx (50, 25), so its origin goes to (100,
    // 50). With ignoreAnchor_ pos is first moved to (250, 125) and the origin goes to (150, 75).
    t.tx = pos.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = pos.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    transform_ = t;
    dirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// ---- life ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child that a handler adds to this node meanwhile is
    // entered by addChild().
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids(children_.begin(), children_.end());
    // The references keep a copied child alive if a handler removes it. The parent check in the
    // loop then skips it, and the running check skips one that has already been entered.
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
    for (Node* c : kids) c->release();
    // Undoes the pause under which actions and timers were registered while the node was outside
    // the scene; it comes after the children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids(children_.begin(), children_.end());
    for (Node* c : kids) c->retain();
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    for (Node* c : kids) c->release();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their handlers is not entered
    // into a node that is leaving.
    running_ = false;
    Director::instance().getEventDispatcher().dropTouchClaimsOf(this);
    std::vector<Node*> kids(children_.begin(), children_.end());
    for (Node* c : kids) c->retain();
    for (Node* c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    for (Node* c : kids) c->release();
}

void Node::cleanup() {
    // Event listeners are not touched here; they are only paused on exit and are removed in the
    // destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* c : children_) c->cleanup();
}

// ---- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    QUORVEL_ASSERT(action, "runAction(nullptr): pass the action a create returned (action creates never return null)");
    Director::instance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- schedules ----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this, 0, [this](float dt) { update(dt); });
    // Outside the running scene the update must not tick yet; the resume() in onEnter() starts it.
    if (!running_) Director::instance().getScheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() { Director::instance().getScheduler().unscheduleUpdate(this); }

void Node::schedule(const FrameCallback& cb, const std::string& key) { schedule(cb, 0.0f, kRepeatForever, 0.0f, key); }

void Node::schedule(const FrameCallback& cb, float interval, const std::string& key) {
    schedule(cb, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const FrameCallback& cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(cb, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const FrameCallback& cb, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made once the delay has passed.
    Director::instance().getScheduler().schedule(cb, this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, const_cast<Node*>(this));
}
void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllForTarget(this); }

void Node::pause() {
    Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().pauseTarget(this);
    Director::instance().getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director::instance().getScheduler().resumeTarget(this);
    Director::instance().getActionManager().resumeTarget(this);
    Director::instance().getEventDispatcher().resumeEventListenersForTarget(this);
}

// ---- drawing ------------------------------------------------------------------------------

DrawContext Node::childContext(const DrawContext& parent) const {
    DrawContext ctx;
    ctx.toDesign = parent.toDesign * nodeToParentTransform();
    // Opacity 128 under a parent at 0.5 gives about 0.25.
    ctx.opacity = opacity_ == 255 ? parent.opacity : parent.opacity * (opacity_ / 255.0f);
    // White (nearly every node) tints nothing: the same result without the divisions.
    if (color_ == Color3B::white()) {
        ctx.color = parent.color;
    } else {
        // The products are formed as int, so they do not overflow a byte, and the division rounds
        // down: 200 tinted by 128 gives 100.
        ctx.color = Color3B(static_cast<uint8_t>(parent.color.r * color_.r / 255),
                            static_cast<uint8_t>(parent.color.g * color_.g / 255),
                            static_cast<uint8_t>(parent.color.b * color_.b / 255));
    }
    return ctx;
}

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    // Returning before the children are reached hides the whole subtree, whatever their own
    // visible_ says.
    if (!visible_) return;
    DrawContext ctx = childContext(parent);
    // What the children inherit: this node's opacity and colour only when it cascades them.
    DrawContext inherited = ctx;
    if (!cascadeOpacity_) inherited.opacity = parent.opacity;
    if (!cascadeColor_) inherited.color = parent.color;
    sortChildren();
    // Visited from a copy of the list. A node has a few children as a rule: those are copied on
    // the stack, since a heap copy per node was a fair part of a frame's cost.
    constexpr std::size_t kInlineKids = 16;
    Node* inlineKids[kInlineKids];
    std::vector<Node*> heapKids;
    const std::size_t count = children_.size();
    Node** kids = inlineKids;
    if (count > kInlineKids) {
        heapKids.assign(children_.begin(), children_.end());
        kids = heapKids.data();
    } else {
        std::copy(children_.begin(), children_.end(), inlineKids);
    }
    std::size_t i = 0;
    // The sorted list puts negative z-orders first, so this loop stops at the first child that
    // belongs in front of the node. The second loop goes on from the same i, and each child is
    // visited once.
    for (; i < count && kids[i]->localZOrder_ < 0; ++i) visitChild(kids[i], renderer, inherited);
    draw(renderer, ctx);
    for (; i < count; ++i) visitChild(kids[i], renderer, inherited);
}

void Node::visitChild(Node* child, Renderer& renderer, const DrawContext& inherited) {
    if (!child->still_) {
        child->visit(renderer, inherited);
        return;
    }
    // The two renderer calls must stay paired around the visit, so that what the subtree draws
    // falls inside the still layer.
    renderer.beginStillLayer(child);
    child->visit(renderer, inherited);
    renderer.endStillLayer();
}

}  // namespace engine
