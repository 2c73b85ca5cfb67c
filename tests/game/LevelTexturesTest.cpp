// A level's pictures are let go when the player leaves it: the texture cache
// keeps what the scene on screen holds and nothing more, however many times
// the map and a level take turns.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"

using namespace engine;
using namespace level_map;
using testing_support::GameDriver;

namespace {

// The cache's pictures that sprites of the running scene show.
std::set<std::string> picturesShown(GameDriver& game) {
    std::set<std::string> names;
    game.find([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        Texture2D* t = s ? s->getTexture() : nullptr;
        if (t && TextureCache::getInstance()->getTextureForKey(t->getName()) == t) names.insert(t->getName());
        return false;
    });
    return names;
}

// From the map, as a player: the site brought to the middle, a tap, the ad.
void openLevel(GameDriver& game, int level) {
    openMapAt(game, {300, 150});
    const std::optional<Vec2> site = freePoint(game, level, game.findSprite(kLevels[level].site));
    ASSERT_TRUE(site);
    openMapAt(game, scrollShowing(*site));
    game.tap(onScreen(game, *site));
    game.stepSeconds(1.05f);
    ASSERT_EQ(openedLevel(game), level);
}

void backToMap(GameDriver& game) {
    game.pressBack();
    game.step(2);
    ASSERT_TRUE(onMap(game));
}

TEST(LevelTextures, LeavingALevelForTheMapLetsGoOfEveryPictureOnlyTheLevelShowed) {
    GameDriver game;
    TextureCache* cache = TextureCache::getInstance();
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        openLevel(game, level);
        game.stepSeconds(2);
        const std::set<std::string> inLevel = picturesShown(game);
        ASSERT_FALSE(inLevel.empty());
        backToMap(game);
        const std::set<std::string> onMap = picturesShown(game);
        for (const std::string& name : inLevel) {
            if (onMap.count(name)) continue;
            EXPECT_EQ(cache->getTextureForKey(name), nullptr) << name << " is still cached";
        }
    }
}

TEST(LevelTextures, TheCacheHoldsNoMoreAfterTwentyTripsIntoALevelThanAfterOne) {
    GameDriver game;
    TextureCache* cache = TextureCache::getInstance();
    size_t afterFirst = 0;
    for (int trip = 1; trip <= 20; ++trip) {
        SCOPED_TRACE(trip);
        openLevel(game, 1 + (trip - 1) % LevelScreen::kLevelCount);
        game.stepSeconds(1);
        backToMap(game);
        if (trip == 1) afterFirst = cache->size();
        EXPECT_EQ(cache->size(), afterFirst);
    }
}

}  // namespace
