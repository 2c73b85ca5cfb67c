#pragma once
#include <functional>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

// A bare level layer for the kit's tests: the game boots as usual, then this
// layer's scene replaces the title, and its touch handlers are whatever the
// test wires the kit into, as a level would.
struct LevelKitStage {
    testing_support::GameDriver game;
    engine::Layer* layer = nullptr;
    std::function<void(engine::Vec2)> began, moved, ended;

    LevelKitStage() {
        using namespace engine;
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](Touch* t, Event*) {
            if (began) began(at(t));
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) {
            if (moved) moved(at(t));
        };
        touches->onTouchEnded = [this](Touch* t, Event*) {
            if (ended) ended(at(t));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        Director::getInstance()->replaceScene(scene);
        game.step();
        AudioEngine::getInstance()->stopAllEffects();
        game.audio()->clearCalls();
    }

    engine::Vec2 at(engine::Touch* t) const { return layer->convertToNodeSpace(t->getLocation()); }

    engine::Sprite* sprite(const char* picture, engine::Vec2 at, int z = 0) {
        engine::Sprite* s = engine::Sprite::create(picture);
        s->setPosition(at);
        layer->addChild(s, z);
        return s;
    }
};

// The timed sound action the game passes to its kit, as a test stand-in: the
// sound starts with the action and is cut when its time is up.
inline engine::FiniteTimeAction* testSoundAction(const std::string& file, float seconds) {
    using namespace engine;
    auto id = std::make_shared<unsigned>(0);
    return Sequence::create(CallFunc::create([file, id] { *id = AudioEngine::getInstance()->playEffect(file); }),
                            DelayTime::create(seconds),
                            CallFunc::create([id] { AudioEngine::getInstance()->stopEffect(*id); }));
}
