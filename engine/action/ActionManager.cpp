/*
 * Keeps running actions in one list, in the order they were added, and a small state per target
 * with its paused flag and action count. Removal goes through release(), which marks the entry and
 * drops its references; purge() later erases marked entries, once no loop is walking the list.
 * update() steps the live entries and takes out those that are done.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        // The target is retained once, with its first action, and not once per action. The paused
        // argument also counts only here: for a target already known, the existing flag stays.
        target->retain();
        found = _targets.emplace(target, TargetState{paused, 0}).first;
    }
    found->second.count++;
    action->retain();
    // Listed before it is started, so code run by startWithTarget() already finds the action and
    // can remove it.
    _entries.push_back({action, target});
    action->startWithTarget(target);
}

void ActionManager::release(Entry& e) {
    if (e.removed) return;
    // From here on the entry's pointers may refer to freed objects, so every loop has to test
    // removed before it looks at the action or target.
    e.removed = true;
    _dirty = true;
    auto it = _targets.find(e.target);
    // With two actions on a node, the first release takes the count from 2 to 1 and drops only
    // that action. The second takes it to 0, and the target's state and reference go too.
    if (it != _targets.end() && --it->second.count == 0) {
        _targets.erase(it);
        // Dropping the last action may free the node; do it after the
        // entry is marked so that a destructor calling back finds it gone.
        Node* target = e.target;
        // Copied out because a destructor run by the release may add actions and so move the list,
        // leaving e dangling.
        Action* action = e.action;
        action->release();
        target->release();
        return;
    }
    e.action->release();
}

void ActionManager::purge() {
    // Erasing shifts the entries, which would upset the index of a loop still in progress.
    if (!_dirty || _busy > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
    _dirty = false;
}

void ActionManager::removeAction(Action* action) {
    Busy busy(*this);
    // Walked by index, since a release can run code that appends to the list and would invalidate
    // iterators.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].action == action) {
            release(_entries[i]);
            break;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(*this);
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].target == target) release(_entries[i]);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Busy busy(*this);
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            release(e);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Busy busy(*this);
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) release(e);
    }
}

void ActionManager::removeAllActions() {
    Busy busy(*this);
    // The size is read anew each time round, so actions added by destructors during the loop are
    // removed as well.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed) release(_entries[i]);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _targets.find(target);
    // release() lowers this count at once, so entries that are marked but not yet erased are not
    // included.
    return it == _targets.end() ? 0 : it->second.count;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Entry& e : _entries)
        if (!e.removed) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = _targets.find(target);
    // A target without actions has no state, so pausing it is not remembered; its next addAction
    // brings the flag.
    if (it != _targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    Busy busy(*this);
    // Actions run from inside this loop (by callbacks) are appended and get
    // their first step in this same pass, as they would in the next one.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed) continue;
        if (isTargetPaused(_entries[i].target)) continue;
        // A callback may remove the action or the node while it steps; both
        // stay alive until the step is over.
        RefPtr<Action> action(_entries[i].action);
        RefPtr<Node> target(_entries[i].target);
        action->step(dt);
        // Index again: the callbacks may have grown the list.
        if (!_entries[i].removed && action->isDone()) {
            // Only an action that ends by itself gets stop(). The hook may remove the action, so
            // the mark is tested again to keep it from being released twice.
            action->stop();
            if (!_entries[i].removed) release(_entries[i]);
        }
    }
}

ActionManager::Busy::Busy(ActionManager& m) : _m(m) { ++_m._busy; }

ActionManager::Busy::~Busy() {
    // Loops can nest, for example a removal from a callback inside update(); only the outermost
    // one erases.
    if (--_m._busy == 0) _m.purge();
}

}  // namespace engine
