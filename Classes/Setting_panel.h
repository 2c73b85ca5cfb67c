#pragma once
#include <array>

#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
}  // namespace engine

// The in-level pop-out menu: a gear in the top-left corner that fans out the
// map, sound, music and share buttons and folds them back. Every level layer
// adds one (z 500) before anything else; at the level's end
// OpenSettingPanel opens it by itself and makes the map button pulse.
class Setting_panel : public engine::Layer {
public:
    static constexpr int kGearTag = 1001;
    static constexpr int kMapTag = 1002;
    static constexpr int kSoundTag = 1003;
    static constexpr int kShareTag = 1004;
    static constexpr int kMusicTag = 1005;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(Setting_panel)
    bool init() override;

    void menuItemFunction(engine::Ref* sender);
    void OpenSettingPanel();
    void setTouchOn();
    void setTouchOff();
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

private:
    // One of the four buttons behind the gear, with its place in the fan.
    struct FanItem {
        engine::MenuItemImage* item;
        float delay;
        float gearStep;      // hop length of a fan opened with the gear
        float levelEndStep;  // hop length of the fan opened at the level's end
    };
    std::array<FanItem, 4> fanItems() const;

    void fanOut(bool levelEnd);
    void fanIn();
    void startMapPulse();
    void pulse(engine::Node* item);
    void showSoundState();
    void showMusicState();
    void shareScreenshot();

    int _openState = 0;
    bool _highlightDone = false;
    bool _landscape = true;
    engine::MenuItemImage* _gear = nullptr;
    engine::MenuItemImage* _sound = nullptr;
    engine::MenuItemImage* _music = nullptr;
    engine::MenuItemImage* _share = nullptr;
    engine::MenuItemImage* _map = nullptr;
    engine::Menu* _menu = nullptr;
    // Kept for setTouchOn/Off but never registered: the menu takes the
    // panel's touches.
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};
