/*
 * Tracks the most recently constructed application and forwards memory warnings to the director.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}

Application::Application() { gInstance = this; }

Application::~Application() {
    // A replaced application destroyed late leaves its successor registered.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

void Application::applicationDidReceiveMemoryWarning() { Director::getInstance()->purgeCachedData(); }

}  // namespace engine
