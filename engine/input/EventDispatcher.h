#pragma once

namespace engine {

class Node;

// Delivers queued input to the listeners of the running scene.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeEventListenersForTarget(Node* target);

    // Delivers the input queued since the last frame.
    void dispatchQueued();
    // Drops every listener and queued event.
    void reset();
};

}  // namespace engine
