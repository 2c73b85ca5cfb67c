/*
 * Draws shapes, gradients and text with cairo onto an image in memory and writes it out as a PNG.
 * Each Canvas has one surface and one context; a shape method builds a path, sets the source and
 * fills or strokes, which also clears the path for the next call. Text is rendered by SDL_ttf and
 * painted through a mask. The fonts are global and shared between canvases, so openFonts comes
 * before text or fitTextSize, and closeFonts after the last of them.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace pack {

namespace {

std::string gRegularPath, gBoldPath;
std::map<std::pair<int, bool>, TTF_Font*> gFonts;

TTF_Font* font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? gBoldPath : gRegularPath).c_str(), size);
    // A font that failed to open is stored as null too, so it is not tried again until closeFonts
    // empties the map.
    gFonts[key] = f;
    return f;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// With f held to 0 to 1 the result lies between the two ends and fits a byte: from 200 to 0 at
// 0.25 gives 150.
uint8_t mix(uint8_t from, uint8_t to, float f) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(f, 0.0f, 1.0f)));
}

}  // namespace

// Takes #rrggbb or #rrggbbaa; "#ff8000" gives 255, 128, 0 with alpha 255. `out` is written only
// once every digit has been read, so a failed parse leaves it as it was.
bool Colour::parse(const std::string& text, Colour& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Colour Colour::darker(float f) const { return {mix(r, 0, f), mix(g, 0, f), mix(b, 0, f), a}; }
Colour Colour::lighter(float f) const { return {mix(r, 255, f), mix(g, 255, f), mix(b, 255, f), a}; }

// The context is created on the surface, and members are initialised in the order they are
// declared, so _surface has to be declared before _cr.
Canvas::Canvas(int width, int height)
    : _w(width),
      _h(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::setColour(Colour c) { cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }

void Canvas::rect(float x, float y, float w, float h, Colour c) {
    if (w <= 0 || h <= 0) return;
    setColour(c);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Colour c) {
    if (w <= 0 || h <= 0) return;
    roundRectPath(x, y, w, h, radius);
    setColour(c);
    cairo_fill(_cr);
}

void Canvas::roundRectPath(double x, double y, double w, double h, double radius) {
    // At most half the shorter side, so the corners cannot overlap: a 40 by 20 box asked for
    // radius 15 gets 10 and ends in half circles.
    radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
    constexpr double kQuarter = 1.5707963267948966;
    // Without a new sub-path cairo would draw a line from any current point to the first arc. The
    // arcs run clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, x + w - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(_cr, x + w - radius, y + h - radius, radius, 0, kQuarter);
    cairo_arc(_cr, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(_cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(_cr);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour c) {
    // A zero scale would also put the context into an error state, after which cairo ignores
    // further drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_new_path(_cr);
    cairo_arc(_cr, 0, 0, 1, 0, 6.283185307179586);
    // The path keeps its stretched shape, since cairo_restore brings back the matrix but not the
    // path.
    cairo_restore(_cr);
    setColour(c);
    cairo_fill(_cr);
}

void Canvas::polygon(const std::vector<Point>& pts, Colour c) {
    if (pts.size() < 3) return;
    cairo_new_path(_cr);
    cairo_move_to(_cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(_cr, pts[i].x, pts[i].y);
    cairo_close_path(_cr);
    setColour(c);
    cairo_fill(_cr);
}

void Canvas::line(Point a, Point b, float thickness, Colour c) {
    cairo_new_path(_cr);
    cairo_move_to(_cr, a.x, a.y);
    cairo_line_to(_cr, b.x, b.y);
    cairo_set_line_width(_cr, thickness);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    setColour(c);
    cairo_stroke(_cr);
}

void Canvas::softDisc(float cx, float cy, float radius, Colour c) {
    if (radius <= 0) return;
    // (1 - d)^2 falloff, as a few gradient stops.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    // Halfway out the alpha is a quarter of the colour's own, and at the rim it is 0, so the disc
    // has no visible edge.
    for (int i = 0; i <= 8; ++i) {
        double d = i / 8.0;
        cairo_pattern_add_color_stop_rgba(p, d, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * (1 - d) * (1 - d));
    }
    cairo_set_source(_cr, p);
    cairo_new_path(_cr);
    cairo_arc(_cr, cx, cy, radius, 0, 6.283185307179586);
    cairo_fill(_cr);
    // Gives up only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void Canvas::verticalGradient(float x, float y, float w, float h, Colour top, Colour bottom) {
    if (w <= 0 || h <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0, top.a / 255.0);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0, bottom.a / 255.0);
    cairo_set_source(_cr, p);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

int Canvas::fitTextSize(const std::string& s, int size, float maxWidth, bool bold) {
    // Steps down a size at a time until the text fits. Size 6 is the floor and is returned
    // unmeasured, so text may still be too wide there. If a font cannot be opened or measured, the
    // size reached is returned.
    for (; size > 6; --size) {
        int w = 0, h = 0;
        TTF_Font* f = font(size, bold);
        if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0 || w <= maxWidth) break;
    }
    return size;
}

void Canvas::text(const std::string& s, float cx, float cy, int size, Colour c, bool bold) {
    TTF_Font* f = font(size, bold);
    if (!f || s.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, so the
    // coverage is at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    // The glyphs' coverage becomes a mask through which the colour is painted.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, rgba->w, rgba->h);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    // Cairo pads its rows, so the stride may exceed the width and has to be used for the row
    // offset, as SDL's pitch is for the source.
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) data[y * stride + x] = row[x * 4 + 3];
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(mask);
    // Whole pixels keep the glyphs from being blurred by resampling: 31 pixels centred on 100
    // start at 85, not 84.5. This reads the size of `rgba`, so it comes before the free.
    const double left = std::lround(cx - rgba->w / 2.0f), top = std::lround(cy - rgba->h / 2.0f);
    SDL_FreeSurface(rgba);
    setColour(c);
    cairo_mask_surface(_cr, mask, left, top);
    cairo_surface_destroy(mask);
}

bool Canvas::savePng(const std::string& path) {
    cairo_surface_flush(_surface);
    return cairo_surface_write_to_png(_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool openFonts(const std::string& regular, const std::string& bold) {
    if (TTF_Init() != 0) return false;
    gRegularPath = regular;
    gBoldPath = bold;
    // Opening one size of each face shows at once whether both files are usable.
    return font(12, false) && font(12, true);
}

void closeFonts() {
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last. Clearing the
    // map leaves no closed font for a later lookup to find.
    for (auto& [key, f] : gFonts) {
        if (f) TTF_CloseFont(f);
    }
    gFonts.clear();
    TTF_Quit();
}

}  // namespace pack
