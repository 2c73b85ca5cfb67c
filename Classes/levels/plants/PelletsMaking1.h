#pragma once
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/plants/Shredder.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

// Map level 7, first scene: the pellet plant's shredder. Fifteen pieces of
// green waste go from the heap into the hopper, the handle is turned, and
// fifty wood chips fly into the pot; the arrow leads to the dryer.
class PelletsMaking1 : public LevelScene {
public:
    static constexpr int kPieces = 15;
    static constexpr int kChips = 50;

    static engine::Scene* createScene();
    PelletsMaking1();

    // The pellet plant's shredder; the fuel plant starts from it too.
    static Shredder::Values ShredderValues();

    void SetHand() { _shredder.SetHand(); }
    void GetRandum() { _shredder.GetRandum(); }
    void ToolComplet() { _shredder.ToolComplet(); }
    void MoveToNext();

    const Shredder& shredder() const { return _shredder; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    Shredder _shredder;
};
