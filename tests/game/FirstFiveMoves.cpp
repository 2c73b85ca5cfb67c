#include "tests/game/ChorePlayers.h"

namespace chore_play {

Move firstFiveMove(int) { return nullptr; }

}  // namespace chore_play
