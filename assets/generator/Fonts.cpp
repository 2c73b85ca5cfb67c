/*
 * Renders the printable ASCII characters of a TrueType font into one picture and writes a text
 * table saying where each glyph lies in it. The page height is known only once the last glyph is
 * placed, so one pass renders the glyphs and assigns their cells, and a second copies them to a
 * Canvas of the final size. The picture is saved before the table is opened, so a failed save
 * leaves the table untouched.
 */
#include "Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "Canvas.h"

namespace pack {

bool writeBitmapFont(const std::string& dir, const std::string& fntName, const std::string& pageName,
                     const std::string& ttfPath, int pixelSize, std::string& error) {
    TTF_Font* font = TTF_OpenFont(ttfPath.c_str(), pixelSize);
    if (!font) {
        error = "cannot open " + ttfPath;
        return false;
    }
    const int pageW = 512, pad = 2;
    const int lineH = TTF_FontLineSkip(font), base = TTF_FontAscent(font);
    struct Glyph {
        int id, x, y, w, h, advance;
        SDL_Surface* surface;
    };
    std::vector<Glyph> glyphs;
    int x = pad, y = pad, rowH = 0;
    for (int ch = 32; ch < 127; ++ch) {
        int minx, maxx, miny, maxy, advance;
        // A character without metrics gets no entry; the count written below is the list's size,
        // so it still agrees.
        if (TTF_GlyphMetrics(font, static_cast<Uint16>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        // A space has no picture of its own: a zero-sized cell and its advance.
        SDL_Surface* s =
            ch == ' ' ? nullptr : TTF_RenderGlyph_Blended(font, static_cast<Uint16>(ch), {255, 255, 255, 255});
        // RGBA32 means the bytes R, G, B, A in memory on either endianness, so the copy below
        // finds alpha at byte 3.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        int w = rgba ? rgba->w : 0, h = rgba ? rgba->h : 0;
        // Starts a new row when the glyph and its padding would pass the right edge: x 480 and w
        // 31 give 513, over 512.
        if (x + w + pad > pageW) x = pad, y += rowH + pad, rowH = 0;
        glyphs.push_back({ch, x, y, w, h, advance, rgba});
        x += w + pad;
        rowH = std::max(rowH, h);
    }
    TTF_CloseFont(font);
    // Doubled until everything fits, so the height is a power of two: 150 needed rows give 256.
    int pageH = 1;
    while (pageH < y + rowH + pad) pageH *= 2;

    Canvas page(pageW, pageH);
    for (const Glyph& g : glyphs) {
        if (!g.surface) continue;
        for (int row = 0; row < g.h; ++row) {
            const uint8_t* src = static_cast<const uint8_t*>(g.surface->pixels) + row * g.surface->pitch;
            for (int col = 0; col < g.w; ++col) {
                uint8_t a = src[col * 4 + 3];
                if (a) page.rect(float(g.x + col), float(g.y + row), 1, 1, {255, 255, 255, a});
            }
        }
        SDL_FreeSurface(g.surface);
    }
    if (!page.savePng(dir + "/" + pageName)) {
        error = "cannot write " + pageName;
        return false;
    }
    std::ofstream out(dir + "/" + fntName);
    out << "info face=\"Liberation Sans\" size=" << pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << pad << ","
        << pad << "\n";
    out << "common lineHeight=" << lineH << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageName << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=0 yoffset=0 xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    out << "kernings count=0\n";
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!out) {
        error = "cannot write " + fntName;
        return false;
    }
    return true;
}

}  // namespace pack
