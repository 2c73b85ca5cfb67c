#pragma once

namespace engine {

// The game's application object. Its constructor registers it as the one
// instance the platform talks to; destroying it unregisters it, so a
// replaced application never leaves the platform holding a dangling one.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The platform is short of memory: by default the pictures and particle
    // descriptions nothing uses are let go.
    virtual void applicationDidReceiveMemoryWarning();
};

}  // namespace engine
