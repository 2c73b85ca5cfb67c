/*
 * Sends each map level to the move of its group of levels, and finds the running level's panel to
 * tell whether it is open and its gear can be tapped.
 */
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

namespace {
Setting_panel* panelOf(GameDriver& game) {
    // Null when the scene has no panel, which both callers check before they use it.
    return dynamic_cast<Setting_panel*>(game.find([](engine::Node* n) { return dynamic_cast<Setting_panel*>(n); }));
}
}  // namespace

bool panelOpen(GameDriver& game) {
    Setting_panel* panel = panelOf(game);
    return panel && testing_support::panelOpen(panel);
}

engine::Node* panelGear(GameDriver& game) {
    Setting_panel* panel = panelOf(game);
    if (!panel) return nullptr;
    for (int tag : {Setting_panel::kSoundTag, Setting_panel::kShareTag}) {
        // A missing or still moving button gives null, so the gear is offered only once both have
        // settled.
        const engine::Node* item = testing_support::panelItem(panel, tag);
        if (!item || item->getNumberOfRunningActions() > 0) return nullptr;
    }
    return testing_support::panelItem(panel, Setting_panel::kGearTag);
}

}  // namespace chore_play
