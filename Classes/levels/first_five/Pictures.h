#pragma once
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Animation;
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
    // `pattern` with its one %d replaced by `n`.
    static std::string numbered(const char* pattern, int n);
    // A frame animation of the numbered files `first` to `last` (either
    // order), `delay` seconds a frame.
    static engine::Animation* frames(const char* pattern, int first, int last, float delay);
    // Puts another picture on a sprite; it keeps its place, scale and size
    // rules (the texture swap levels use for a changed state).
    static void swap(engine::Sprite* sprite, const std::string& file);
};
