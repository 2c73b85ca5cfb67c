#pragma once
#include <optional>
#include <string>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

// What the playthroughs of the public places share.
namespace place_play {

// The map, then a tap on the level's site as a player opens it, and the
// second the map waits before the level comes.
inline void openFromMap(testing_support::GameDriver& game, int mapLevel) {
    level_map::openMapAt(game, {0, 0});
    const std::optional<engine::Vec2> site =
        level_map::freePoint(game, mapLevel, game.findSprite(level_map::kLevels[mapLevel].site));
    if (!site) return;
    level_map::openMapAt(game, level_map::scrollShowing(*site));
    game.tap(level_map::onScreen(game, *site));
    game.stepSeconds(1.05f);
}

// Skips the facts once the button has rolled in, and waits until the
// dimmer has gone.
inline void skipIntro(testing_support::GameDriver& game) {
    game.stepSeconds(0.5f);
    game.tap({984, 726});
    game.stepSeconds(0.4f + 1.2f);
}

inline bool panelOpen(const LevelScene* level) {
    auto* menu = dynamic_cast<engine::Menu*>(level->panel()->getChildren()[0]);
    auto* map = menu ? dynamic_cast<engine::MenuItemImage*>(menu->getChildByTag(Setting_panel::kMapTag)) : nullptr;
    return map && map->isEnabled();
}

inline bool loopPlaying(testing_support::GameDriver& game, const std::string& sound) {
    for (const engine::AudioCall& c : game.audio()->callsOf(engine::AudioCall::Op::PlayEffect)) {
        if (c.file == sound && c.loop && game.audio()->isPlaying(c.id)) return true;
    }
    return false;
}

}  // namespace place_play
