#pragma once
#include <initializer_list>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

// How levels make and name their pictures. Level scenes address pictures by
// numbered file names ("Part%d.png") and nearly always fit them to the
// window, so the helpers do both in one place.
class Pictures {
public:
    // A sprite of `file` scaled by the fit to the window, at `at`.
    static engine::Sprite* fitted(const std::string& file, engine::Vec2 at = {});
    // The same, added to `parent` at z `z`.
    static engine::Sprite* add(engine::Node* parent, const std::string& file, engine::Vec2 at, int z);
    // A sprite at its picture's own size, added to `parent` at z `z`: the
    // pictures a level places without the fit.
    static engine::Sprite* addUnscaled(engine::Node* parent, const std::string& file, engine::Vec2 at, int z);
    // `pattern` with each %d replaced by `n` ("rever_waste%d_%d.png" names
    // a picture by its number twice); nothing else in it is read.
    static std::string numbered(const char* pattern, int n);
    // A frame animation of the numbered files `first` to `last` (either
    // order), `delay` seconds a frame.
    static engine::Animation* frames(const char* pattern, int first, int last, float delay);
    // The same for numbers in any order, repeats allowed (a pipe that ends
    // on its first picture).
    static engine::Animation* frames(const char* pattern, std::initializer_list<int> numbers, float delay);
    // Puts another picture on a sprite; it keeps its place, scale and size
    // rules (the texture swap levels use for a changed state).
    static void swap(engine::Sprite* sprite, const std::string& file);
    // The swap as an action: the sprite that runs it takes `file` at once,
    // and the action lasts `seconds`, so a sequence can go on after it.
    static engine::FiniteTimeAction* swapFor(const std::string& file, float seconds);
};
