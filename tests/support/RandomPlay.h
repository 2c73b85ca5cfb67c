#pragma once
#include <cstdint>
#include <random>

#include "engine/base/Math.h"

namespace testing_support {

class GameDriver;

// Plays the game from a seeded stream as a child at the screen might: taps,
// drags, holds and rubs, the back key, trips to the background and back (in
// the middle of a drag too, which a phone ends with a cancel and the desktop
// does not), and pauses. Half the gestures start or end on something the
// scene shows, so chores get done now and then; the rest land anywhere on
// the screen; now and then it does what the hint hand shows. The same seed
// plays the same stream.
class RandomPlay {
public:
    enum class Gesture { Tap, Drag, Hold, Hint, Back, Away, Wait };
    // The picture of the level kit's hint hand, which a child may follow.
    static constexpr const char* kHintPicture = "hand.png";

    RandomPlay(GameDriver& game, uint64_t seed);
    // Plays one gesture to its end, so no finger is left down, and says which.
    Gesture next();

private:
    engine::Vec2 somePoint();
    int between(int lo, int hi);
    bool chance(double p);
    void drag();
    void hold();
    void followHint();
    void away(int frames);

    GameDriver& _game;
    std::mt19937_64 _random;
};

}  // namespace testing_support
