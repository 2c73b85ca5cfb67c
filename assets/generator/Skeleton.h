#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace pack {

// Writes "<base>.json", "<base>.atlas" and the atlas page "<base>.png" for a
// figure ("boy", "title", "tree", "bench") of the given size. `animations`
// names each animation the game plays and the motion it gets, as
// "Idle=idle,Tap=tap"; the motions are idle, talk, entry and tap. With
// `captions` the page carries the skeleton's name.
bool writeSkeleton(const std::string& dir, const std::string& base, const std::string& figure, int width, int height,
                   Colour colour, const std::string& animations, bool captions, std::string& error);

}  // namespace pack
