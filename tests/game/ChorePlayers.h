#pragma once
#include <string>

#include "tests/support/GameDriver.h"

namespace engine {
class Node;
}

// A player per map level that finishes it from whatever state its running
// scene is in, as a finger would: it reads the scene (what is done, where
// each piece and tool is now) and plays the next move from there, passing
// over a chore that is already done. The random-play tests use them to show
// that nothing a child does leaves a level unfinishable, and that a scene
// left alone at any point holds still.
namespace chore_play {

using testing_support::GameDriver;

// One move: the smallest piece of progress (the intro skipped, one item
// binned, one dirt rubbed away, one handle turned, an arrow tapped, a
// machine waited for). Returns false, having done nothing, when the level is
// finished (its panel open after "test2.mp3"). A move that finds no way on
// fails the test with what it found and returns false.
using Move = bool (*)(GameDriver& game);

// The move of map level `level` (1 to 12).
Move moveFor(int level);

// Each group's moves, in a source of its own.
Move firstFiveMove(int level);  // levels 1 to 5
Move plantMove(int level);      // levels 6 to 8
Move placeMove(int level);      // levels 9 to 12

// The part of the running scene that plays, for a scene that pans from one
// part layer to the next (the plants): 0 for the first, or for a scene that
// plays in one part.
int partOf(int level, GameDriver& game);
int plantPart(int level, GameDriver& game);  // levels 6 to 8

// The flag the level writes when it is finished, or "" where it has none.
std::string flagOf(int level);

// The running level's panel is open (its map button answers a tap).
bool panelOpen(GameDriver& game);
// The gear of the running level's panel, while the panel is still enough to
// hear a tap (its buttons neither hop nor pulse); null otherwise. A child who
// folds a finished level's panel opens it again with the gear.
engine::Node* panelGear(GameDriver& game);

}  // namespace chore_play
