#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Stage.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. Per target: a paused flag that
// follows the node's running state, and its actions in the order they were
// run. The manager retains the target while it has actions.
class ActionManager final : public NodeActions {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused) override;
    // Removal without stop hooks.
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsByTag(int tag, Node* target) override;
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const override;
    // A sequence, spawn or repeat counts as one.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
    };
    struct TargetState {
        bool paused = false;
        size_t count = 0;
    };

    // Keeps the entry list in place while a loop walks it: removals in the
    // meantime (a callback, a node freed by a release) only mark entries.
    class Busy {
    public:
        explicit Busy(ActionManager& m);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        ActionManager& _m;
    };

    void release(Entry& e);
    void purge();

    std::vector<Entry> _entries;
    std::unordered_map<const Node*, TargetState> _targets;
    int _busy = 0;
    bool _dirty = false;
};

}  // namespace engine
