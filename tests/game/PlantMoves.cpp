#include "tests/game/ChorePlayers.h"

namespace chore_play {

Move plantMove(int) { return nullptr; }

}  // namespace chore_play
