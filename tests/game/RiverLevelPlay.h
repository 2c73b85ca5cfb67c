#pragma once
#include <algorithm>

#include <gtest/gtest.h>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/ReverClean2_lvl3.h"
#include "Classes/levels/first_five/ReverClean_lvl3.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/PanelItems.h"

// Plays the river level's chores the way a finger would, one helper per
// chore, so the tests read as the level does.
namespace river_play {

using testing_support::GameDriver;

// The finger stays on the glass.
inline engine::Vec2 onGlass(engine::Vec2 p) { return {std::clamp(p.x, 1.0f, 1023.0f), std::clamp(p.y, 1.0f, 767.0f)}; }

inline ReverClean_lvl3* river(GameDriver& game) {
    return dynamic_cast<ReverClean_lvl3*>(level_map::runningLayer(game));
}
inline ReverClean2_lvl3* filter(GameDriver& game) {
    return dynamic_cast<ReverClean2_lvl3*>(level_map::runningLayer(game));
}
inline size_t sceneCount() { return engine::Director::getInstance()->getSceneStackSize(); }

using testing_support::mapButton;

// The map, at the scroll that shows the river's site, and a tap on it.
inline ReverClean_lvl3* openFromMap(GameDriver& game) {
    level_map::openMapAt(game, {300, 200});
    const std::optional<engine::Vec2> site = level_map::freePoint(game, 4, game.findSprite("River_viwe.png"));
    if (!site) return nullptr;
    level_map::openMapAt(game, level_map::scrollShowing(*site));
    game.tap(level_map::onScreen(game, *site));
    game.stepSeconds(1.05f);
    return river(game);
}

inline ReverClean_lvl3* openDirectly(GameDriver& game) {
    engine::Director::getInstance()->replaceScene(ReverClean_lvl3::createScene());
    game.step();
    return river(game);
}

// Skips the facts and waits out the truck until waste 1 may be taken.
inline void skipToFirstWaste(GameDriver& game, ReverClean_lvl3* level) {
    game.stepSeconds(0.5f);
    game.tapNode(level->intro()->SkipButton());
    game.stepSeconds(0.4f + 3 + 3 + 0.1f);
}

inline void binFirstWaste(GameDriver& game, ReverClean_lvl3* level) {
    const engine::Vec2 bin = level->dropMarker()->getPosition();
    game.touchBegin(GameDriver::centreOf(level->riverWaste(1)));
    game.touchMove(bin);
    game.touchEnd(bin);
}

// Where the finger holds the net so that its mesh lies over `p`.
inline engine::Vec2 netOver(engine::Vec2 p) { return onGlass(p + engine::Vec2(183, 53)); }

// Takes the net, sweeps it over waste n and, with whatever it caught, over
// the bin. Returns the waste caught (0 for none).
inline int netWaste(GameDriver& game, ReverClean_lvl3* level, int n) {
    game.touchBegin(level->netBack()->getPosition() + engine::Vec2(-20, -20));
    game.touchMove(netOver(GameDriver::centreOf(level->riverWaste(n))));
    const int caught = level->dragState() == ReverClean_lvl3::kHoldsEmptyNet ? 0 : level->dragState();
    game.stepSeconds(0.45f);  // the hop into the mesh
    const engine::Vec2 overBin = level->dropMarker()->getPosition() + engine::Vec2(150, 90);
    game.touchMove(overBin);
    game.touchEnd(overBin);
    return caught;
}

// The first waste still afloat that the net has not taken, or 0.
inline int wasteAfloat(ReverClean_lvl3* level) {
    for (int n = 2; n <= ReverClean_lvl3::kWastes; ++n)
        if (!DoneTag::Is(level->riverWaste(n))) return n;
    return 0;
}

inline void netAllWastes(GameDriver& game, ReverClean_lvl3* level) {
    for (int tries = 0; tries < 40 && level->netCount() < ReverClean_lvl3::kNetWastes; ++tries)
        if (const int n = wasteAfloat(level)) netWaste(game, level, n);
}

inline void turnValve(GameDriver& game, int index) { game.tapNode(game.findSprites("rever_pipe_handle.png")[index]); }

// The tap on the clean-up's last chore: the filter scene comes over the river.
inline void tapWater(GameDriver& game) { game.tap({512, 260}); }

// Every river chore up to the water tap, which is armed when this returns.
inline void playToWater(GameDriver& game, ReverClean_lvl3* level) {
    skipToFirstWaste(game, level);
    binFirstWaste(game, level);
    game.stepSeconds(1.7f);
    netAllWastes(game, level);
    game.stepSeconds(1.05f);
    turnValve(game, 1);
    game.stepSeconds(1.55f);
    turnValve(game, 0);
    game.stepSeconds(1.55f);
}

inline void pourBucket(GameDriver& game, ReverClean2_lvl3* scene) {
    const engine::Vec2 barrel = scene->dropMarker()->getPosition();
    game.touchBegin(GameDriver::centreOf(scene->filterBucket()));
    game.touchMove(barrel);
    game.touchEnd(barrel);
}

}  // namespace river_play
