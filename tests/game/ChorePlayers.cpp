#include "tests/game/ChorePlayers.h"

#include "Classes/Setting_panel.h"
#include "engine/scene/Scene.h"
#include "tests/support/PanelItems.h"

namespace chore_play {

Move moveFor(int level) {
    if (level <= 5) return firstFiveMove(level);
    if (level <= 8) return plantMove(level);
    return placeMove(level);
}

int partOf(int level, GameDriver& game) { return level >= 6 && level <= 8 ? plantPart(level, game) : 0; }

// Finishing map levels 2 to 7 opens the next one.
std::string flagOf(int level) { return level >= 2 && level <= 7 ? "Level" + std::to_string(level + 1) : ""; }

bool panelOpen(GameDriver& game) {
    auto* panel =
        dynamic_cast<Setting_panel*>(game.find([](engine::Node* n) { return dynamic_cast<Setting_panel*>(n); }));
    return panel && testing_support::panelOpen(panel);
}

}  // namespace chore_play
