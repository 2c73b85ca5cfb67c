#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Font.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A TrueType face at one size (opened by the installed font rasterizer).
// Glyphs are rasterised white on first use into shared page pictures, so a
// label's letters batch together and are tinted by their sprites' colour.
class TtfFont : public Font {
public:
    // Found through the file utilities; cached for the run by name and size.
    // Null (logged once per name and size) when missing or unreadable.
    static TtfFont* get(const std::string& file, int pixelSize);
    static void purgeCache();

    const Glyph* getGlyph(char32_t c) override;
    float getLineHeight() const override { return _lineHeight; }
    float getKerning(char32_t left, char32_t right) override;

    ~TtfFont() override;
    TtfFont() = default;

    static constexpr int kPageSize = 512;

private:
    // Finds room on the last page (a new one when full) for a w x h block.
    Texture2D* place(int w, int h, int& x, int& y);

    std::unique_ptr<FontFace> _face;
    std::string _name;
    float _lineHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, bool> _missing;
    std::vector<RefPtr<Texture2D>> _pages;
    int _penX = 0, _penY = 0, _shelfHeight = 0;
};

}  // namespace engine
