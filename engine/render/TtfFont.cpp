/*
 * Turns characters into glyphs on shared page textures. get opens a face once per file and size;
 * getGlyph renders a character on first use, cuts the cell down to its ink, has place find room
 * for it and writes it to the page. Pages fill in shelves, left to right and then downwards, and
 * only the last page takes new glyphs.
 */
#include "engine/render/TtfFont.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// Left free to the right of and below each glyph, so neighbours on a page do not touch: a 10 x 12
// glyph takes 11 x 13.
constexpr int kPadding = 1;

std::map<std::pair<std::string, int>, RefPtr<TtfFont>>& cache() {
    static std::map<std::pair<std::string, int>, RefPtr<TtfFont>> c;
    return c;
}
}  // namespace

TtfFont* TtfFont::get(const std::string& file, int pixelSize) {
    if (pixelSize <= 0) pixelSize = 1;
    auto key = std::make_pair(file, pixelSize);
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second.get();  // a failed load is kept as null
    RefPtr<TtfFont> font;
    auto data = FileUtils::getInstance()->getDataFromFile(file);
    if (!data) {
        logWarning("Font: cannot find \"%s\"; its text is not drawn", file.c_str());
    } else {
        std::string error;
        std::unique_ptr<FontFace> face = FontRasterizer::get().open(std::move(*data), pixelSize, error);
        auto* f = face ? new (std::nothrow) TtfFont() : nullptr;
        if (f) {
            f->_face = std::move(face);
            f->_name = file;
            f->_lineHeight = f->_face->getLineHeight();
            font = f;
            // The RefPtr has taken its own reference, so the one from new is given up and the font
            // lives by its holders.
            f->release();
        }
        if (!font) logWarning("Font: cannot read \"%s\" (%s); its text is not drawn", file.c_str(), error.c_str());
    }
    // Stored even when null, so a bad file is neither opened nor logged again until purgeCache.
    c[key] = font;
    return font.get();
}

// Also drops the cache's reference to each font: a pointer from get that nobody retained must not
// be used afterwards.
void TtfFont::purgeCache() { cache().clear(); }

TtfFont::~TtfFont() = default;

float TtfFont::getKerning(char32_t left, char32_t right) { return _face ? _face->getKerning(left, right) : 0; }

Texture2D* TtfFont::place(int w, int h, int& x, int& y) {
    const int need = w + kPadding, needH = h + kPadding;
    // No room left on this shelf: at pen 505, a need of 11 reaches 516, past 512, so the next
    // shelf starts below the tallest glyph of this one.
    if (!_pages.empty() && _penX + need > kPageSize) {
        _penX = 0;
        _penY += _shelfHeight;
        _shelfHeight = 0;
    }
    // The last page's real size is asked, since it may be larger than kPageSize.
    if (_pages.empty() || _penY + needH > _pages.back()->getPixelsHigh() || need > _pages.back()->getPixelsWide()) {
        // A glyph larger than a page gets a page of its own size.
        const int pw = std::max(kPageSize, need), ph = std::max(kPageSize, needH);
        _pages.emplace_back(Texture2D::createEmpty(pw, ph, _name + "#page" + std::to_string(_pages.size())));
        _penX = _penY = _shelfHeight = 0;
    }
    x = _penX;
    y = _penY;
    _penX += need;
    _shelfHeight = std::max(_shelfHeight, needH);
    return _pages.back().get();
}

// The pointer stays good while the font lives: glyphs are never erased, and an unordered_map keeps
// its elements in place when it grows.
const Glyph* TtfFont::getGlyph(char32_t c) {
    auto it = _glyphs.find(c);
    if (it != _glyphs.end()) return &it->second;
    if (!_face || _missing.count(c)) return nullptr;
    if (!_face->hasGlyph(c)) {
        _missing[c] = true;
        return nullptr;
    }
    Glyph g;
    const FontFace::Cell cell = _face->render(c);
    g.advance = cell.advance;
    // A cell without ink, such as a space, still gets a glyph with its advance, but no page.
    if (!cell.rgba.empty()) {
        // The ink's extent in the rendered cell, whose top is the line's top
        // and whose left edge is the pen, less any overhang to the left.
        const uint8_t* px = cell.rgba.data();
        const size_t pitch = static_cast<size_t>(cell.width) * 4;
        // Starts inside out, so the first inked pixel sets all four bounds; x1 still at -1
        // afterwards means there was no ink.
        int x0 = cell.width, y0 = cell.height, x1 = -1, y1 = -1;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if (px[static_cast<size_t>(y) * pitch + x * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= 0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<uint8_t> ink(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* s = px + static_cast<size_t>(y0 + y) * pitch + (x0 + x) * 4;
                    uint8_t* d = &ink[(static_cast<size_t>(y) * w + x) * 4];
                    const uint8_t a = s[3];  // white ink: premultiplied is a, a, a, a
                    d[0] = d[1] = d[2] = static_cast<uint8_t>(s[0] * a / 255);
                    d[3] = a;
                }
            int tx = 0, ty = 0;
            Texture2D* page = place(w, h, tx, ty);
            // Raises the page's generation, which tells the backend to upload it again.
            page->writeRegion(tx, ty, w, h, ink.data(), w * 4);
            g.page = page;
            g.rect = Rect(static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(w), static_cast<float>(h));
            // Measured from the pen: with minX = -2 the cell begins 2 to its left, so ink at
            // column 0 gets -2. A positive minX takes nothing off.
            g.offset = Vec2(static_cast<float>(x0 - std::max(0, -cell.minX)), static_cast<float>(y0));
        }
    }
    return &(_glyphs[c] = g);
}

}  // namespace engine
