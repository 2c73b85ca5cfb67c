/*
 * Checks the order in which a run shuts down. A scene node stops the effects and logs as it exits,
 * a witness audio backend notes its own destruction, and these reports land in one shared event
 * list. The list then shows that ending the run lets the scene exit first, closes the audio after
 * it and drops the log hook.
 */
#include "engine/app/EngineRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Tells what reached it, and when it was closed.
class WitnessBackend : public RecordingAudioBackend {
public:
    explicit WitnessBackend(std::vector<std::string>& events) : RecordingAudioBackend({}), _events(events) {}
    ~WitnessBackend() override { _events.push_back("audio closed"); }
    void stopAllEffects() override { _events.push_back("effects stopped"); }

private:
    std::vector<std::string>& _events;
};

// A node that says goodbye to the sound and the log as its scene ends.
class Goodbye : public Node {
public:
    static Goodbye* create() { return createAutoreleased<Goodbye>(); }
    void onExit() override {
        Node::onExit();
        AudioEngine::getInstance()->stopAllEffects();
        log("goodbye");
    }
};

TEST(EngineRuntime, TheScenesEndWhileWhatTheyTouchIsStillThere) {
    // Declared before the runtime, so it is destroyed after it; the log hook and the backend keep
    // references to it.
    std::vector<std::string> events;
    EngineRuntime run;
    setLogToStderr(false);
    setLogHook([&](const std::string& line) { events.push_back("log " + line); });
    AudioEngine::getInstance()->setBackend(std::make_unique<WitnessBackend>(events));
    Scene* scene = Scene::create();
    scene->addChild(Goodbye::create());
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);

    run.end();
    // The hook must be gone by now: this line would otherwise show up as a fourth event.
    log("after the run");
    EXPECT_EQ(events, (std::vector<std::string>{"effects stopped", "log goodbye", "audio closed"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    run.end();  // a second end changes nothing
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
