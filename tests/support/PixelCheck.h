#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace testing_support {

// One pixel, 8 bits a channel.
struct Px {
    int r, g, b, a;
};

// Channel by channel within `tol`; a failure names both pixels.
::testing::AssertionResult near(Px got, Px want, int tol = 2);

// A picture of one colour, given premultiplied as the texture cache keeps them.
engine::Texture2D* solidTexture(int w, int h, engine::Color4B premultiplied, const std::string& name = "solid");
// A square sprite of that colour at a point.
engine::Sprite* solidSquare(int side, engine::Color4B premultiplied, engine::Vec2 at);

// Read-back RGBA rows (top row first), answered for points with y up, as the
// scene places things.
struct Picture {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Px at(int x, int y) const;
};

}  // namespace testing_support
