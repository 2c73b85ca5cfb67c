#pragma once
#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The title screen: the title and boy skeletons, the litter that keeps
// flying into the bin, the play button and the sound and music toggles.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(MainScreen)
    bool init() override;

    void IdelAnim();
    void Dust_acrion();
    void gotoPlay();
    void gotoMore();
    void setTouchOn();
    void setTouchOff();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

private:
    static constexpr int kDustCount = 8;

    // The buttons' pictures and the audio engine follow the switches.
    void showSoundState();
    void showMusicState();
    void pressPulse(engine::Node* button);

    engine::Vec2 _touchPoint;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    // Its opacity records whether play was pressed (Opacity::kMark).
    engine::Sprite* _background = nullptr;
    engine::Sprite* _playButton = nullptr;
    engine::Sprite* _bin = nullptr;
    engine::Sprite* _dust[kDustCount + 1] = {};
    engine::Sprite* _musicButton = nullptr;
    engine::Sprite* _soundButton = nullptr;
    engine::SkeletonAnimation* _boy = nullptr;
    engine::SkeletonAnimation* _title = nullptr;
    int _pickedDust = 1;
};
