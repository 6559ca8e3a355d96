/*
 * Steps the actions of nodes frame by frame, with one entry per target that also keeps the target
 * alive. addAction() starts an action at once, but its first update comes from step(). While a
 * step is under way, removals only cancel actions, empty their slots and mark entries dead, so the
 * loop's positions stay valid. compact() then drops what is empty or dead and lets the targets go.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

// A dead entry may still be in the index until compact() runs; callers see its target as having no
// actions.
ActionManager::Entry* ActionManager::find(Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::cancelAll(Entry& e) {
    for (auto& a : e.actions)
        if (a) {
            // Emptying the slot is not enough: an action made of parts may be in the middle of its
            // own step and learns only from cancel() that it must stop.
            a->cancel();
            a = nullptr;
        }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    QUORVEL_ASSERT(action && target, "addAction needs an action and a target node; use node->runAction(action)");
    QUORVEL_ASSERT(target->referenceCount() > 0,
                   "runAction on a node that is being freed (its last reference is gone): the action would "
                   "outlive it; run the action before the last release, or keep the node with a RefPtr");
    Entry* e = find(target);
    if (!e) {
        auto old = index_.find(target);
        if (old != index_.end()) {
            // A dead entry waiting for compaction: revive it (it still holds the target).
            e = old->second;
            e->dead = false;
            e->actions.clear();
            // By the time a running step loop looks again, dead is false once more; the changed
            // generation is what tells it that the list was replaced.
            ++e->generation;
        } else {
            // Each entry is allocated on its own, so the pointers in the index and in a running
            // step stay good when entries_ grows.
            entries_.push_back(std::make_unique<Entry>());
            e = entries_.back().get();
            e->target = target;
            index_[target] = e;
        }
        // The flag counts only for a new or revived entry; a target that already has actions keeps
        // its current pause state.
        e->paused = paused;
    }
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    auto& list = e->actions;
    auto it = std::find_if(list.begin(), list.end(), [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it != list.end()) {
        (*it)->cancel();
        if (stepping_)
            *it = nullptr;  // the step loop skips empty slots
        else
            list.erase(it);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            // Only the first action with the tag goes; others sharing it keep running.
            removeAction(a.get());
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Marked before the actions are released, so that calls coming back in from their destructors
    // no longer find this entry.
    e->dead = true;
    cancelAll(*e);
    if (!stepping_) compact();
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) {
        e->dead = true;
        cancelAll(*e);
    }
    if (!stepping_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    std::size_t n = 0;
    for (const auto& a : e->actions) n += a ? 1 : 0;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // The step loop reads the flag once per entry, so a pause made from one of the target's own
    // actions takes effect from the next frame.
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::step() {
    stepping_ = true;
    // Entries added during the step wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->paused) continue;
        // Actions added to this target during the step also wait: step only those present now.
        // A callback that stops everything and starts afresh empties the list and refills it;
        // the new actions must wait too.
        const std::size_t n = e->actions.size();
        const unsigned generation = e->generation;
        for (std::size_t k = 0; k < n && k < e->actions.size() && !e->dead && e->generation == generation; ++k) {
            // This reference keeps the action alive when its own callback removes it and so
            // empties the slot.
            RefPtr<Action> a = e->actions[k];
            if (!a) continue;
            a->step();
            // The step may have removed this action or refilled the list, so the slot is compared
            // again before it is cleared. stop() is thus for actions that reach their end,
            // cancel() for those taken off early.
            if (a->isDone() && !e->dead && k < e->actions.size() && e->actions[k] == a) {
                a->stop();
                e->actions[k] = nullptr;
            }
        }
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    // Releasing can destroy a node, whose destructor calls back into us: hold the targets of the
    // dropped entries until the lists are consistent again.
    std::vector<RefPtr<Node>> toRelease;
    for (auto& e : entries_) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        // An entry whose last action has finished goes too, which ends its hold on the node.
        if (e->actions.empty()) e->dead = true;
    }
    for (auto& e : entries_)
        if (e->dead) {
            // The index entry is erased first, because its key is read from the target that the
            // next line moves away.
            index_.erase(e->target.get());
            toRelease.push_back(std::move(e->target));
        }
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; });
    entries_.erase(it, entries_.end());
}

}  // namespace engine
