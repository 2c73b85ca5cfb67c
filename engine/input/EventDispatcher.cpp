/*
 * Defines the dispatcher's members; the class holds no data, and these bodies leave the nodes
 * passed to them untouched.
 */
#include "engine/input/EventDispatcher.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::dispatchQueued() {}
void EventDispatcher::reset() {}

}  // namespace engine
