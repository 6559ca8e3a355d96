// engine/action/ActionManager.h -- steps every running action once per frame.
#pragma once

#include <cstddef>
#include <memory>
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
    ActionManager();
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
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dead = false;
        unsigned generation = 0;  // bumped when a dead entry is revived mid-step
    };
    Entry* find(Node* target) const;
    static void cancelAll(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // in the order the targets arrived
    std::unordered_map<Node*, Entry*> index_;      // the same entries by target
    std::vector<Node*> pausedWithoutActions_;
    bool stepping_ = false;
};

}  // namespace engine
