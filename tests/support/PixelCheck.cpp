/*
 * Builds one-colour textures and sprites for pixel tests, and compares or looks up single pixels
 * in pictures read back.
 */
#include "tests/support/PixelCheck.h"

#include <cstdlib>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace testing_support {

::testing::AssertionResult near(Px got, Px want, int tol) {
    // The tolerance is inclusive and alpha counts like the colours: with tol 2, 10 matches 12 but
    // not 13.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << "," << want.a
                                         << ")";
}

Texture2D* solidTexture(int w, int h, Color4B c, const std::string& name) {
    // Widening w first makes the whole product size_t, not int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

Sprite* solidSquare(int side, Color4B c, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(solidTexture(side, side, c, "square"));
    s->setPosition(at);
    return s;
}

Px Picture::at(int x, int y) const {
    // Rows are stored top first, so y is flipped: in a 4x3 picture, at(1, 0) reads row 2, byte 36.
    // Callers must keep x and y inside the picture.
    const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testing_support
