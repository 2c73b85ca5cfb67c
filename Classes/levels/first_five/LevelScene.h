#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Fit.h"
#include "Classes/SceneFactory.h"
#include "Classes/levels/first_five/FactIntro.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class Setting_panel;

// The frame every level scene stands on. A level derives from it, passes its
// Frame values to the constructor and builds its own nodes in BuildLevel;
// init keeps the order all levels share: the panel first (z 500), then the
// level's nodes (and the intro, in a level's first scene), then the touch and
// key listeners. The touch handlers store the touch point, log touch ends,
// take the intro's skip tap and then pass the touch to the level's hooks;
// the back key leads to the map at any moment.
class LevelScene : public engine::Layer {
public:
    struct Frame {
        // The "Step_<voiceSet>_<n>.mp3" prompts; 0 for a level without voice.
        int voiceSet = 0;
        // The map site the scene belongs to.
        int mapLevel = 0;
        // Whether LevelFinish writes "Level<mapLevel + 1>".
        bool writesFlag = false;
        bool logsTouchEnds = true;
    };

    static constexpr int kPanelZ = 500;
    static constexpr int kBurstZ = 80;
    // The count of the levels' endless loops: no play session runs out of
    // it. Unlike a repeat forever, a counted repeat stops its body between
    // passes, which cuts a timed clip so that it can start afresh.
    static constexpr unsigned kEndless = UINT_MAX;

    // Each level's createScene: a new scene holding a new layer of L, or
    // nothing when the layer fails to initialise (the rule of sceneHolding).
    template <class L>
    static engine::Scene* createSceneOf() {
        return sceneHolding(engine::createAutoreleased<L>());
    }

    bool init() final;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // The end of the intro: sends it away, then starts the level
    // (AfterIntro). The intro calls it once.
    void SetTouch();
    void BackToMap();

    void setTouchOn();
    void setTouchOff();

    const engine::Vec2& touchPoint() const { return _touchPoint; }
    // The same touch in the space of `space` (a part layer, a pot), where
    // its children's boxes lie.
    engine::Vec2 touchPointIn(const engine::Node* space) const;
    Setting_panel* panel() const { return _panel; }
    FactIntro* intro() const { return _intro.get(); }
    // The dimmer, with or without an intro; null when the scene has none.
    engine::Sprite* dimOverlay() const { return _overlay; }
    const Frame& frame() const { return _frame; }

    // A burst of `plist` at `at` in `parent`, without a sound; left in place
    // once spent, so a scene's bursts gather until it ends. The map's pick
    // uses it too.
    static engine::ParticleSystem* Burst(const std::string& plist, const engine::Vec2& at, engine::Node* parent, int z,
                                         float scale = FitMean());
    // The reward of a finished chore at `target`'s place, in its parent.
    engine::ParticleSystem* StepBurst(engine::Node* target);
    // The same at a point of `parent` (the layer when null).
    engine::ParticleSystem* StepBurst(const engine::Vec2& at, engine::Node* parent = nullptr, int z = kBurstZ,
                                      float scale = FitMean());
    // The end of the level, all in this frame: fanfare, a burst at the
    // window's centre in `parent` (the layer when null), the flag, the panel.
    void LevelFinish(engine::Node* parent = nullptr, int z = kBurstZ);

    std::string VoiceFile(int prompt) const;
    // A spoken prompt on `carrier`: after `delay` (none when 0) it plays for
    // at most `length`. Stopping the carrier's actions during the delay
    // cancels it; once it sounds only a stop of all effects cuts it.
    engine::Action* VoiceLine(engine::Node* carrier, float delay, int prompt, float length);
    // Two prompts back to back in one sequence (a next prompt of 0: none).
    engine::Action* VoiceLine(engine::Node* carrier, float delay, int prompt, float length, int nextPrompt,
                              float nextLength);
    // A prompt played at once, as a plain effect.
    unsigned VoiceEffect(int prompt) const;

protected:
    explicit LevelScene(const Frame& frame) : _frame(frame) {}

    // The level's own nodes, in its order; a first scene calls AddFactIntro
    // among them.
    virtual void BuildLevel() = 0;
    // The level's start once the intro is going away.
    virtual void AfterIntro() {}
    // The level's own share of each touch, after the frame's.
    virtual void TouchBegan(engine::Touch*) {}
    virtual void TouchMoved(engine::Touch*) {}
    virtual void TouchEnded(engine::Touch*) {}

    // The dimmer alone (a scene that needs it under a node of its own, or
    // that has no intro); AddFactIntro takes it over when it comes later.
    engine::Sprite* AddDimOverlay();
    FactIntro* AddFactIntro(const FactIntro::Values& values);

private:
    void storeTouch(engine::Touch* touch);

    engine::Vec2 _touchPoint;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    Setting_panel* _panel = nullptr;
    engine::Sprite* _overlay = nullptr;
    std::unique_ptr<FactIntro> _intro;
    const Frame _frame;
};
