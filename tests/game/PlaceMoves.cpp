#include "tests/game/ChorePlayers.h"

namespace chore_play {

Move placeMove(int) { return nullptr; }

}  // namespace chore_play
