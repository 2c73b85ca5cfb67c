#pragma once
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The level map: twelve sites with their signs on a layer the player drags
// within fixed bounds. A tap on a site or its sign opens that level a second
// later; the home button and the back key return to the title.
class LevelScreen : public engine::Layer {
public:
    static constexpr int kLevelCount = 12;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(LevelScreen)

    // The scene factories of map level `level` (1 to kLevelCount), in the
    // order the level plays them: first the scene the map opens, then those
    // the level moves on to. Empty for any other number. Tests walk every
    // scene of every level through it.
    using SceneMaker = engine::Scene* (*)();
    static std::vector<SceneMaker> levelScenes(int level);
    bool init() override;

    void MoveToNext();
    void setTouchOn();
    void setTouchOff();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

private:
    void addSites();
    void addDecorations();
    void addAllLitter();
    void addLitter(const std::string& picture, engine::Vec2 position, int z, float a, float b);
    bool isBusy() const;
    int pickAt(engine::Vec2 onMap) const;
    void leaveFor(engine::Scene* next);

    engine::Vec2 _touchPoint;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::Vec2 _touchPointOnMap;
    engine::Sprite* _background = nullptr;
    engine::Layer* _mapLayer = nullptr;
    engine::Sprite* _site[kLevelCount + 1] = {};  // by map level
    engine::ParticleSystem* _smoke = nullptr;
    engine::Sprite* _homeButton = nullptr;
    engine::Sprite* _fish[2] = {};
    std::vector<engine::SkeletonAnimation*> _treesAndBenches;
    std::vector<engine::Sprite*> _litter;
    engine::Vec2 _previousDragX;
    engine::Vec2 _previousDragY;
    engine::Vec2 _touchStart;
    int _dragging = 0;
    int _chosenLevel = 0;
    engine::Sprite* _sign[kLevelCount + 1] = {};  // by the sign's picture number
    // Set once the map has handed the director its next scene: the home
    // button's pulse, its timer and a pick's timer may all come due in one
    // long frame, and only the first of them may leave.
    bool _leaving = false;
};
