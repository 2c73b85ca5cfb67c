#pragma once
#include <cstddef>
#include <functional>

#include "engine/base/Math.h"

namespace engine {

class Action;
class EventListener;
class Node;
class Renderer;
class Scheduler;

// Where a node's actions run (the action manager). Per target: the actions in
// the order they were run, and a paused flag that follows the node.
class NodeActions {
public:
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    // Removal without stop hooks.
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    // A sequence, spawn or repeat counts as one.
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    ~NodeActions() = default;
};

// Where the listeners that belong to nodes are kept (the event dispatcher).
class NodeListeners {
public:
    // Heard in the order the scene is drawn, topmost first.
    virtual void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) = 0;
    virtual void removeEventListenersForTarget(Node* target) = 0;
    virtual void pauseEventListenersForTarget(Node* target) = 0;
    virtual void resumeEventListenersForTarget(Node* target) = 0;

protected:
    ~NodeListeners() = default;
};

// What nodes need of the engine that runs them: the scheduler, where their
// actions run and their listeners are kept, the design size scenes and layers
// cover, the renderer that draws the frames, and work for after the frame is
// drawn. The parts it names live on the floors above the scene (actions,
// input delivery, the frame loop); the director is the stage and installs
// itself when it is made, so a node is made once an engine runs (a host or a
// test starts an EngineRuntime, or the director, first).
class Stage {
public:
    // The stage of the running engine; null before there is one.
    static Stage* current();
    // The running stage; a node made before any engine runs is a mistake
    // that ends the process with a message rather than a crash.
    static Stage& get();

    virtual Scheduler* getScheduler() const = 0;
    virtual NodeActions* getNodeActions() const = 0;
    virtual NodeListeners* getNodeListeners() const = 0;
    // The design size once a design resolution is set, else the frame size.
    virtual Size getWinSize() const = 0;
    // Null when nothing draws the frames.
    virtual Renderer* getRenderer() const = 0;
    // Runs after the running scene is drawn, within the frame.
    virtual void runAfterDraw(std::function<void()> fn) = 0;

protected:
    static void install(Stage* stage);
    ~Stage() = default;
};

}  // namespace engine
