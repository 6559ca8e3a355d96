// engine/input/EventDispatcher.h -- routes touches and keys to listeners by priority.
#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class Touch;

// Order of asking: fixed priorities below 0 (lowest first), then scene-graph listeners with the
// node drawn on top first, then fixed priorities above 0. Scene-graph listeners of nodes that are
// not in the running scene are skipped; visibility is the listener's own business (widgets test it).
class EventDispatcher {
public:
    // One input from the platform as it arrives, before it is dispatched.
    struct Input {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
        Kind kind = Kind::TouchBegan;
        int id = 0;                    // touches
        Vec2 point;                    // touches but cancel
        KeyCode key = KeyCode::Other;  // keys
    };
    // Sees every input from the platform (the desktop program records replays with it); empty = none.
    void setInputObserver(std::function<void(const Input&)> observer) { observer_ = std::move(observer); }

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene graph's band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);
    // A node leaving the scene gives up the touches its listeners claimed: they hear nothing
    // more of them, even if the node comes back before the touch ends (a dialog that closes
    // itself on touch-began must not act on that touch's end). Called by Node::onExit.
    void dropTouchClaimsOf(Node* node);

    // Input from the platform (design coordinates). One touch id at a time per listener.
    void touchBegan(int id, const Vec2& p);
    void touchMoved(int id, const Vec2& p);
    void touchEnded(int id, const Vec2& p);
    void touchCancelled(int id);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    std::size_t listenerCount() const;

private:
    std::vector<EventListener*> orderedListeners() const;
    static bool reachable(const EventListener* l);
    // The claimers of a touch that may still hear it: registered, and on stage if tied to a node.
    static bool stillClaims(const EventListenerTouchOneByOne* l);

    void cancelTouch(int id);
    void observe(Input::Kind kind, int id, const Vec2& p, KeyCode key = KeyCode::Other);
    std::function<void(const Input&)> observer_;

    std::vector<RefPtr<EventListener>> listeners_;
    // How many registered listeners each node has, so the per-node calls skip the list for
    // the many nodes that have none.
    std::unordered_map<const Node*, int> listenersOfNode_;
    bool hasListenersFor(const Node* node) const;
    unsigned nextOrder_ = 0;
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };
    std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
