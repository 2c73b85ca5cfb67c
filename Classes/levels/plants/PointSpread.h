#pragma once
#include <vector>

#include "engine/base/Math.h"

// A table of resting points (a heap of chips in a pot, a pile in a hopper)
// of which only the first and last rows and the bounds are fixed: the rows
// between are spread evenly over the bounds, in rows that read left to right
// and bottom to top, so the heap looks full and stays inside the container.
class PointSpread {
public:
    // `count` design points: `first`, the spread, then `last`. When the
    // fixed rows already make `count` or more, the table is cut to `count`.
    static std::vector<engine::Vec2> fill(const std::vector<engine::Vec2>& first, const std::vector<engine::Vec2>& last,
                                          int count, const engine::Rect& bounds);
};
