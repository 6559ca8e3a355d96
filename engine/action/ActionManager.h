// engine/action/ActionManager.h -- steps every running action once per frame.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Targets are kept alive (retained) while they have actions, and are stepped in the order their
// first action arrived, so a run is the same every time.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void step();

private:
    struct Entry {
        Node* target = nullptr;  // retained while the entry lives
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false;
        unsigned generation = 0;  // bumped when a dead entry is revived mid-step
    };
    Entry* find(Node* target) const;
    static void cancelAll(Entry& e);
    void compact();

    std::vector<Entry*> entries_;
    std::unordered_map<Node*, Entry*> index_;
    std::vector<Node*> pausedWithoutActions_;
    bool stepping_ = false;
};

}  // namespace engine
