/*
 * Gives the move function that plays levels 9 to 12, or null for other levels, which a caller must
 * check for.
 */
#include "tests/game/ChorePlayers.h"
#include "tests/game/FuelStationPlay.h"
#include "tests/game/GardenPlay.h"
#include "tests/game/HospitalPlay.h"
#include "tests/game/SwimmingPoolPlay.h"

namespace chore_play {

namespace {
// Each move reads the running scene afresh.
template <class Play>
bool moveOf(GameDriver& game) {
    // The player is a temporary, so nothing it holds is carried into the next move.
    return Play(game).move();
}
}  // namespace

Move placeMove(int level) {
    switch (level) {
        case 9: return moveOf<HospitalPlay>;
        case 10: return moveOf<FuelStationPlay>;
        case 11: return moveOf<SwimmingPoolPlay>;
        case 12: return moveOf<GardenPlay>;
        default: return nullptr;
    }
}

}  // namespace chore_play
