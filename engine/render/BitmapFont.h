#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A bitmap font in the common text ".fnt" description with its page
// pictures, which are looked up beside the description.
class BitmapFont : public Font {
public:
    // Cached for the run by name and offset. Null (logged once) when the
    // description is missing or describes no characters.
    static BitmapFont* get(const std::string& file, const Vec2& imageOffset = {});
    static void purgeCache();
    // Parses a description; page pictures are named relative to `dir`. A
    // line with a number out of range (a code point past U+10FFFF, a
    // negative page or size, "inf") is skipped, and the skipped lines are
    // logged once under `name`.
    bool initWithDescription(const std::string& text, const std::string& dir, const Vec2& imageOffset,
                             const std::string& name = "");

    const Glyph* getGlyph(char32_t c) override;
    float getLineHeight() const override { return _lineHeight; }
    float getKerning(char32_t left, char32_t right) override;
    size_t getGlyphCount() const { return _glyphs.size(); }

    BitmapFont() = default;

private:
    float _lineHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, float> _kerning;
    std::vector<RefPtr<Texture2D>> _pages;
};

}  // namespace engine
