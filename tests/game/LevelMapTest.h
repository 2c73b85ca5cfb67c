#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Globals.h"
#include "Classes/LevelScreen.h"
#include "Classes/levels/first_five/AriPollution_lvl4.h"
#include "Classes/levels/first_five/ClassRoom_Lvl2.h"
#include "Classes/levels/first_five/ReverClean_lvl3.h"
#include "Classes/levels/first_five/Road_viwe.h"
#include "Classes/levels/first_five/SortingGarbage_lvl5.h"
#include "Classes/levels/places/FuelStationViwe.h"
#include "Classes/levels/places/GardenViwe.h"
#include "Classes/levels/places/HospitalView.h"
#include "Classes/levels/places/SwmmingPoolViwe.h"
#include "Classes/levels/plants/CompostMakingPlant.h"
#include "Classes/levels/plants/FeulMakingPlat.h"
#include "Classes/levels/plants/PelletsMaking1.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

// What the map shows and opens, by map level, and the ways to look at it.
namespace level_map {

template <class L>
bool is(engine::Node* layer) {
    return dynamic_cast<L*>(layer) != nullptr;
}

struct MapLevel {
    const char* site;
    const char* sign;
    bool (*opens)(engine::Node* layer);
};

// By map level; the first row is unused.
inline const MapLevel kLevels[] = {
    {},
    {"level_Road.png", "Board_lvl5.png", is<Road_viwe>},
    {"level_School.png", "Board_lvl4.png", is<ClassRoom_Lvl2>},
    {"level_Air_Cleaning.png", "Board_lvl10.png", is<AriPollution_lvl4>},
    {"River_viwe.png", "Board_lvl12.png", is<ReverClean_lvl3>},
    {"level_Garbage_Sorting.png", "Board_lvl7.png", is<SortingGarbage_lvl5>},
    {"level_OrganicCompost.png", "Board_lvl9.png", is<CompostMakingPlant>},
    {"level_Pellets.png", "Board_lvl8.png", is<PelletsMaking1>},
    {"level_Plastic_feul.png", "Board_lvl11.png", is<FeulMakingPlat>},
    {"Hospital_lvl.png", "Board_lvl3.png", is<HospitalView>},
    {"Petrol_staion_viwe.png", "Board_lvl6.png", is<FuelStationViwe>},
    {"Swimming_pool.png", "Board_lvl2.png", is<SwmmingPoolViwe>},
    {"Garden_lvl.png", "Board_lvl1.png", is<GardenViwe>},
};

inline engine::Node* runningLayer(testing_support::GameDriver& game) {
    engine::Scene* s = game.runningScene();
    return s && s->getChildrenCount() > 0 ? s->getChildren()[0] : nullptr;
}

inline bool onMap(testing_support::GameDriver& game) { return is<LevelScreen>(runningLayer(game)); }

// The map level whose scene runs, or 0.
inline int openedLevel(testing_support::GameDriver& game) {
    engine::Node* layer = runningLayer(game);
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
        if (kLevels[level].opens(layer)) return level;
    return 0;
}

// The layer that scrolls: it holds the backdrop.
inline engine::Node* mapLayer(testing_support::GameDriver& game) {
    engine::Sprite* backdrop = game.findSprite("level_BG.png");
    return backdrop ? backdrop->getParent() : nullptr;
}

// A map entered as from a level's back key: idle at once at that scroll.
inline void openMapAt(testing_support::GameDriver& game, engine::Vec2 scroll) {
    isMainScreen = true;
    level_X = scroll.x;
    level_y = scroll.y;
    engine::Director::getInstance()->replaceScene(LevelScreen::createScene());
    game.step();
}

// Where a map point shows on the screen.
inline engine::Vec2 onScreen(testing_support::GameDriver& game, engine::Vec2 onMapPoint) {
    return mapLayer(game)->convertToWorldSpace(onMapPoint);
}

// The order in which a tap tests the levels, each site before its sign.
inline constexpr int kTestOrder[] = {1, 2, 3, 5, 6, 7, 8, 4, 9, 10, 11, 12};

// The scroll that brings a map point nearest the middle of the screen.
inline engine::Vec2 scrollShowing(engine::Vec2 onMapPoint) {
    return {std::clamp(512 - onMapPoint.x, -445.0f, 445.0f), std::clamp(384 - onMapPoint.y, -150.0f, 150.0f)};
}

// The point of `target`'s box, in map space, nearest its centre that no site
// or sign of a level tested before `level` covers and that can be brought on
// screen clear of the home button.
inline std::optional<engine::Vec2> freePoint(testing_support::GameDriver& game, int level, engine::Node* target) {
    std::vector<engine::Rect> earlier;
    for (int other : kTestOrder) {
        if (other == level) break;
        earlier.push_back(game.findSprite(kLevels[other].site)->getBoundingBox());
        earlier.push_back(game.findSprite(kLevels[other].sign)->getBoundingBox());
    }
    const engine::Rect home(10, 678, 80, 80);
    const engine::Rect box = target->getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    std::optional<engine::Vec2> best;
    for (float x = box.getMinX(); x <= box.getMaxX(); x += 1) {
        for (float y = box.getMinY(); y <= box.getMaxY(); y += 1) {
            const engine::Vec2 p(x, y);
            const engine::Vec2 screen = p + scrollShowing(p);
            const bool shown = screen.x >= 1 && screen.x <= 1023 && screen.y >= 1 && screen.y <= 767;
            if (!shown || home.containsPoint(screen)) continue;
            if (std::any_of(earlier.begin(), earlier.end(), [&](const engine::Rect& r) { return r.containsPoint(p); }))
                continue;
            if (!best || p.distance(centre) < best->distance(centre)) best = p;
        }
    }
    return best;
}

// The back key in a level scene: every effect stops, "tap.mp3" plays and a
// new map runs, and it stays, with nothing of the level left to fire.
inline void expectBackLeadsToMap(testing_support::GameDriver& game) {
    const size_t heard = game.audio()->calls().size();
    game.pressBack();
    game.step();
    EXPECT_TRUE(onMap(game));
    const std::vector<engine::AudioCall>& calls = game.audio()->calls();
    ASSERT_GE(calls.size(), heard + 2);
    EXPECT_EQ(calls[heard].op, engine::AudioCall::Op::StopAllEffects);
    EXPECT_EQ(calls[heard + 1].file, "tap.mp3");
    game.stepSeconds(30);
    EXPECT_TRUE(onMap(game));
}

}  // namespace level_map
