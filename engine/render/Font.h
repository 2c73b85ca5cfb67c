#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// Where one character's picture lies and how far it moves the pen.
struct Glyph {
    // Null for a character with no ink (a space): it advances, draws nothing.
    Texture2D* page = nullptr;
    Rect rect;    // in the page's pixels, origin top left
    Vec2 offset;  // the rect's top left from the pen, y down from the line's top
    float advance = 0;
};

// A source of glyphs for text labels. Backends: TrueType (rasterised on
// demand) and bitmap fonts (a page picture with a text description).
class Font : public Ref {
public:
    // Null when the font has no such character.
    virtual const Glyph* getGlyph(char32_t c) = 0;
    virtual float getLineHeight() const = 0;
    // Extra advance between the two characters (usually negative or zero).
    virtual float getKerning(char32_t left, char32_t right) = 0;
};

}  // namespace engine
