#pragma once
#include <string>

#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/plants/Shredder.h"
#include "engine/scene/Sprite.h"
#include "tests/game/PlantPlay.h"

// Plays the shredder that two plants start with, the way a finger would:
// the pieces into the hopper, the handle, the arrow.
namespace shredder_play {

using testing_support::GameDriver;

// Where the finger drops a piece: its box then meets the ring over the hopper.
inline engine::Vec2 overHopper(const Shredder& shredder) { return shredder.dropMarker()->getPosition(); }

inline void dropPiece(GameDriver& game, const Shredder& shredder, int id) {
    game.touchBegin(GameDriver::centreOf(shredder.piece(id)));
    game.touchMove(overHopper(shredder));
    game.touchEnd(overHopper(shredder));
}

inline std::string stateOf(const Shredder& shredder) {
    return "shredder phase " + std::to_string(shredder.phase()) + ", " + std::to_string(shredder.dropCount()) +
           " pieces in, piece " + std::to_string(shredder.heldPiece()) + " held";
}

// The next chore of the collecting and the shredding, up to the arrow that
// ends them; nothing once the chips have landed (the scene says what follows).
inline std::optional<plant_play::Next> next(const Shredder& shredder) {
    using namespace plant_play;
    const std::string state = stateOf(shredder);
    switch (shredder.phase()) {
        case Shredder::kCollecting:
            if (shredder.heldPiece() != 0) return heldWithoutAFinger(state, "a piece");
            // Nothing may be taken while the intro's dimmer is still there.
            if (shredder.overlay() && shredder.overlay()->getOpacity() != 0) return waiting(state);
            for (int id = 1; id <= shredder.pieceCount(); ++id)
                if (!DoneTag::Is(shredder.piece(id)))
                    return chore(state, [&shredder, id](GameDriver& game) { dropPiece(game, shredder, id); });
            return waiting(state);
        case Shredder::kHandle: return armed(shredder.handle()) ? tapping(state, shredder.handle()) : waiting(state);
        default: return std::nullopt;
    }
}

}  // namespace shredder_play
