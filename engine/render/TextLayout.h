#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// UTF-8 to code points; a malformed byte becomes U+FFFD, so a bad string
// still shows where it went wrong instead of vanishing.
std::u32string decodeUtf8(const std::string& text);

// Places the characters of a text in a box: lines broken at newlines and,
// given a wrap width, between words (inside a word only when it alone is
// too wide), each line aligned in the box, the block aligned vertically.
class TextLayout {
public:
    struct Placed {
        size_t index;        // into the text's code points
        const Glyph* glyph;  // has ink (a page)
        Vec2 topLeft;        // of the glyph's rect, y down from the box's top
    };
    struct Result {
        Size size;  // the box
        size_t lines = 0;
        std::vector<Placed> glyphs;
    };

    // wrapWidth 0: no wrapping. A zero box side is fitted to the text.
    static Result layout(Font& font, const std::u32string& text, float wrapWidth, Size box, TextHAlignment h,
                         TextVAlignment v);
};

}  // namespace engine
