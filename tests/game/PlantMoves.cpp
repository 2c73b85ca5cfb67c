/*
 * Picks the play helper for levels 6 to 8; other levels get a null move and part 0.
 */
#include "tests/game/ChorePlayers.h"

#include "tests/game/CompostPlantPlay.h"
#include "tests/game/FuelPlantPlay.h"
#include "tests/game/PelletPlantPlay.h"

namespace chore_play {

Move plantMove(int level) {
    switch (level) {
        case 6: return compost_play::move;
        case 7: return pellet_play::move;
        case 8: return fuel_play::move;
        default: return nullptr;
    }
}

// Asks the running game at once, whereas `plantMove` hands back a function without calling it.
int plantPart(int level, GameDriver& game) {
    switch (level) {
        case 6: return compost_play::part(game);
        case 7: return pellet_play::part(game);
        case 8: return fuel_play::part(game);
        default: return 0;
    }
}

}  // namespace chore_play
