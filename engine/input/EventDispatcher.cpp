#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// The drawing position of every node that has a listener (only those are ranked).
void collectDrawOrder(Node* node, const std::unordered_map<const Node*, int>& withListeners,
                      std::unordered_map<const Node*, int>& order, int& next) {
    // Children with a negative local z order are drawn before their parent, the rest after it. The
    // first loop stops at the first child that is not negative, so the children must already be
    // sorted. With children at z -1 and 0, the first gets position 0, the parent 1 and the second
    // 2.
    const auto& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], withListeners, order, next);
    if (withListeners.count(node)) order[node] = next;
    // Counts nodes without listeners too, so positions have gaps; only their order matters.
    ++next;
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], withListeners, order, next);
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
    QUORVEL_ASSERT(l && node, "addEventListenerWithSceneGraphPriority needs a listener and the node it belongs to");
    QUORVEL_ASSERT(!l->registered_,
                   "the listener is already registered; create one listener per node, or remove "
                   "it (removeEventListener) before adding it again");
    l->node_ = node;
    l->fixedPriority_ = 0;
    l->registered_ = true;
    l->order_ = ++nextOrder_;
    l->paused_ = !node->isRunning();
    listeners_.emplace_back(l);
    ++listenersOfNode_[node];
}

bool EventDispatcher::hasListenersFor(const Node* node) const {
    return listenersOfNode_.find(node) != listenersOfNode_.end();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
    QUORVEL_ASSERT(l, "addEventListenerWithFixedPriority needs a listener");
    QUORVEL_ASSERT(!l->registered_,
                   "the listener is already registered; create a new listener, or remove it "
                   "(removeEventListener) before adding it again");
    l->node_ = nullptr;
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->registered_ = true;
    l->order_ = ++nextOrder_;
    listeners_.emplace_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l) return;
    // Erasing below may drop the last reference in the list; this one keeps the listener alive
    // until the function returns.
    RefPtr<EventListener> keep(l);
    // The count must go down before node_ is cleared, as node_ is its key. An unregistered
    // listener was already counted out or never counted.
    if (l->registered_ && l->node_) {
        auto count = listenersOfNode_.find(l->node_);
        if (count != listenersOfNode_.end() && --count->second <= 0) listenersOfNode_.erase(count);
    }
    // A dispatch already under way still holds this listener in its own copy; the cleared flag
    // makes it skip the call.
    l->registered_ = false;
    l->node_ = nullptr;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [l](const RefPtr<EventListener>& x) { return x.get() == l; }),
                     listeners_.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Every node asks when it is cleaned up; most have no listener, and a whole screen going
    // away must not walk the list once per node.
    if (!hasListenersFor(node)) return;
    listenersOfNode_.erase(node);
    // Holds the removed listeners until the list is consistent again, so that none is destroyed,
    // with whatever its callbacks captured, in the middle of the erase.
    std::vector<RefPtr<EventListener>> keep;
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
            keep.push_back(l);
        }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const RefPtr<EventListener>& x) { return !x->registered_; }),
                     listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    listenersOfNode_.clear();
    // Touches in progress are dropped without a cancelled callback; later events for their ids
    // find nothing and are ignored.
    touches_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    if (!hasListenersFor(node)) return;
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    if (!hasListenersFor(node)) return;
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = false;
}

void EventDispatcher::dropTouchClaimsOf(Node* node) {
    if (touches_.empty() || !hasListenersFor(node)) return;
    for (auto& entry : touches_) {
        auto& claimers = entry.second.claimers;
        claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                      [node](const RefPtr<EventListenerTouchOneByOne>& l) { return l->node_ == node; }),
                       claimers.end());
    }
}

bool EventDispatcher::stillClaims(const EventListenerTouchOneByOne* l) {
    return l->registered_ && (!l->node_ || l->node_->isRunning());
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

// Asked right before each began or key callback, not when the list is ranked, so a listener that
// an earlier callback paused, disabled or removed is passed over.
bool EventDispatcher::reachable(const EventListener* l) {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (!l->node_) return true;
    return l->node_->isRunning();
}

std::vector<EventListener*> EventDispatcher::orderedListeners() const {
    std::unordered_map<const Node*, int> drawOrder;
    int next = 0;
    if (Scene* running = Director::instance().getRunningScene())
        collectDrawOrder(running, listenersOfNode_, drawOrder, next);

    std::vector<EventListener*> result;
    for (const auto& l : listeners_) result.push_back(l.get());
    // A node outside the running scene has no position and ranks -1, behind all drawn nodes, whose
    // positions start at 0.
    auto rank = [&](const EventListener* l) -> int {
        auto it = l->node_ ? drawOrder.find(l->node_) : drawOrder.end();
        return it == drawOrder.end() ? -1 : it->second;
    };
    std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
        int pa = a->fixedPriority_, pb = b->fixedPriority_;
        // Band 0 is negative priorities, 1 the scene graph, 2 positive ones. Fixed priorities -5
        // and 3 with nodes at positions 2 and 7 give the order -5, position 7, position 2, 3.
        int bandA = pa < 0 ? 0 : (pa == 0 ? 1 : 2), bandB = pb < 0 ? 0 : (pb == 0 ? 1 : 2);
        if (bandA != bandB) return bandA < bandB;
        if (bandA == 1) {
            int ra = rank(a), rb = rank(b);
            if (ra != rb) return ra > rb;  // drawn later = on top = asked first
            // On the same node the listener registered last is asked first; equal fixed priorities
            // below go the other way, oldest first.
            return a->order_ > b->order_;
        }
        if (pa != pb) return pa < pb;
        return a->order_ < b->order_;
    });
    return result;
}

void EventDispatcher::observe(Input::Kind kind, int id, const Vec2& p, KeyCode key) {
    if (!observer_) return;
    Input input;
    input.kind = kind;
    input.id = id;
    input.point = p;
    input.key = key;
    observer_(input);
}

void EventDispatcher::touchBegan(int id, const Vec2& p) {
    observe(Input::Kind::TouchBegan, id, p);
    if (touches_.count(id)) cancelTouch(id);
    ActiveTouch active;
    active.touch = Touch::create(id, p);
    std::vector<RefPtr<EventListener>> hold;
    for (EventListener* l : orderedListeners()) hold.emplace_back(l);
    for (auto& l : hold) {
        auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get());
        if (!t || !reachable(t) || !t->onTouchBegan) continue;
        if (t->onTouchBegan(active.touch.get())) {
            // A listener that left the stage (or was removed) inside its own began still swallows
            // the touch, but hears no more of it.
            if (stillClaims(t)) active.claimers.emplace_back(t);
            if (t->isSwallowTouches()) break;
        }
    }
    touches_[id] = active;
}

void EventDispatcher::touchMoved(int id, const Vec2& p) {
    observe(Input::Kind::TouchMoved, id, p);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = it->second;  // copy: handlers may end this touch
    active.touch->moveTo(p);
    for (auto& t : active.claimers)
        if (stillClaims(t.get()) && t->onTouchMoved) t->onTouchMoved(active.touch.get());
}

void EventDispatcher::touchEnded(int id, const Vec2& p) {
    observe(Input::Kind::TouchEnded, id, p);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = it->second;
    touches_.erase(it);
    if (active.touch->getLocation() != p) active.touch->moveTo(p);
    for (auto& t : active.claimers)
        if (stillClaims(t.get()) && t->onTouchEnded) t->onTouchEnded(active.touch.get());
}

void EventDispatcher::touchCancelled(int id) {
    observe(Input::Kind::TouchCancelled, id, Vec2());
    cancelTouch(id);
}

void EventDispatcher::cancelTouch(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = it->second;
    touches_.erase(it);
    for (auto& t : active.claimers)
        if (stillClaims(t.get()) && t->onTouchCancelled) t->onTouchCancelled(active.touch.get());
}

void EventDispatcher::keyPressed(KeyCode key) {
    observe(Input::Kind::KeyPressed, 0, Vec2(), key);
    std::vector<RefPtr<EventListener>> hold;
    for (EventListener* l : orderedListeners()) hold.emplace_back(l);
    for (auto& l : hold) {
        auto* k = dynamic_cast<EventListenerKeyboard*>(l.get());
        if (k && reachable(k) && k->onKeyPressed) k->onKeyPressed(key);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    observe(Input::Kind::KeyReleased, 0, Vec2(), key);
    std::vector<RefPtr<EventListener>> hold;
    for (EventListener* l : orderedListeners()) hold.emplace_back(l);
    for (auto& l : hold) {
        auto* k = dynamic_cast<EventListenerKeyboard*>(l.get());
        if (k && reachable(k) && k->onKeyReleased) k->onKeyReleased(key);
    }
}

}  // namespace engine
