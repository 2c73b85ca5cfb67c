#include "engine/render/TtfFont.h"

#include <SDL_ttf.h>

#include <map>

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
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
        auto* f = new (std::nothrow) TtfFont();
        if (f && f->open(std::move(*data), pixelSize, file)) font = f;
        if (f) f->release();
        if (!font) logWarning("Font: cannot read \"%s\" (%s); its text is not drawn", file.c_str(), TTF_GetError());
    }
    c[key] = font;
    return font.get();
}

void TtfFont::purgeCache() { cache().clear(); }

bool TtfFont::open(std::vector<unsigned char> data, int pixelSize, const std::string& name) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    _data = std::move(data);
    _name = name;
    SDL_RWops* rw = SDL_RWFromConstMem(_data.data(), static_cast<int>(_data.size()));
    if (!rw) return false;
    _font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!_font) return false;
    _lineHeight = static_cast<float>(TTF_FontLineSkip(_font));
    return true;
}

TtfFont::~TtfFont() {
    if (_font && TTF_WasInit()) TTF_CloseFont(_font);
}

float TtfFont::getKerning(char32_t left, char32_t right) {
    if (!_font) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(_font, left, right));
}

Texture2D* TtfFont::place(int w, int h, int& x, int& y) {
    const int need = w + kPadding, needH = h + kPadding;
    if (!_pages.empty() && _penX + need > kPageSize) {
        _penX = 0;
        _penY += _shelfHeight;
        _shelfHeight = 0;
    }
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

const Glyph* TtfFont::getGlyph(char32_t c) {
    auto it = _glyphs.find(c);
    if (it != _glyphs.end()) return &it->second;
    if (!_font || _missing.count(c)) return nullptr;
    if (!TTF_GlyphIsProvided32(_font, c)) {
        _missing[c] = true;
        return nullptr;
    }
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(_font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(_font, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (rgba) {
        // The ink's extent in the rendered cell, whose top is the line's top
        // and whose left edge is the pen, less any overhang to the left.
        SDL_LockSurface(rgba);
        const auto* px = static_cast<const uint8_t*>(rgba->pixels);
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (px[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3] != 0) {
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
                    const uint8_t* s = px + static_cast<size_t>(y0 + y) * rgba->pitch + (x0 + x) * 4;
                    uint8_t* d = &ink[(static_cast<size_t>(y) * w + x) * 4];
                    const uint8_t a = s[3];  // white ink: premultiplied is a, a, a, a
                    d[0] = d[1] = d[2] = static_cast<uint8_t>(s[0] * a / 255);
                    d[3] = a;
                }
            int tx = 0, ty = 0;
            Texture2D* page = place(w, h, tx, ty);
            page->writeRegion(tx, ty, w, h, ink.data(), w * 4);
            g.page = page;
            g.rect = Rect(static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(w), static_cast<float>(h));
            g.offset = Vec2(static_cast<float>(x0 - std::max(0, -minx)), static_cast<float>(y0));
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return &(_glyphs[c] = g);
}

}  // namespace engine
