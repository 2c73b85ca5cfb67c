#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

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
    gFonts[key] = f;
    return f;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t mix(uint8_t from, uint8_t to, float f) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(f, 0.0f, 1.0f)));
}

}  // namespace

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

Canvas::Canvas(int width, int height) : _w(width), _h(height), _px(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= _w || y >= _h || coverage <= 0) return;
    uint8_t* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    float sa = c.a / 255.0f * coverage;
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto channel = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Canvas::fill(float left, float top, float right, float bottom, const Inside& inside, Colour c) {
    int x0 = std::max(0, static_cast<int>(std::floor(left)));
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int x1 = std::min(_w, static_cast<int>(std::ceil(right)));
    int y1 = std::min(_h, static_cast<int>(std::ceil(bottom)));
    static constexpr float kOffsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (const auto& o : kOffsets) hits += inside(x + o[0], y + o[1]) ? 1 : 0;
            blend(x, y, c, hits / 4.0f);
        }
    }
}

void Canvas::rect(float x, float y, float w, float h, Colour c) {
    fill(x, y, x + w, y + h, [&](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, c);
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Colour c) {
    radius = std::min({radius, w / 2, h / 2});
    fill(x, y, x + w, y + h,
         [&](float px, float py) {
             if (px < x || px >= x + w || py < y || py >= y + h) return false;
             float cx = std::clamp(px, x + radius, x + w - radius);
             float cy = std::clamp(py, y + radius, y + h - radius);
             float dx = px - cx, dy = py - cy;
             return dx * dx + dy * dy <= radius * radius;
         },
         c);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour c) {
    if (rx <= 0 || ry <= 0) return;
    fill(cx - rx, cy - ry, cx + rx, cy + ry,
         [&](float px, float py) {
             float dx = (px - cx) / rx, dy = (py - cy) / ry;
             return dx * dx + dy * dy <= 1;
         },
         c);
}

void Canvas::polygon(const std::vector<Point>& pts, Colour c) {
    if (pts.size() < 3) return;
    float l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (const Point& p : pts) {
        l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
    fill(l, t, r, b,
         [&](float px, float py) {
             bool in = false;
             for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                 const Point &a = pts[i], &q = pts[j];
                 if ((a.y > py) != (q.y > py) && px < (q.x - a.x) * (py - a.y) / (q.y - a.y) + a.x) in = !in;
             }
             return in;
         },
         c);
}

void Canvas::line(Point a, Point b, float thickness, Colour c) {
    float r = thickness / 2;
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
         [&](float px, float py) {
             float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
             float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
             return ex * ex + ey * ey <= r * r;
         },
         c);
}

void Canvas::softDisc(float cx, float cy, float radius, Colour c) {
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d < 1) blend(x, y, c, (1 - d) * (1 - d));
        }
    }
}

int Canvas::fitTextSize(const std::string& s, int size, float maxWidth, bool bold) {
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
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!rendered) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    int left = static_cast<int>(std::lround(cx - rgba->w / 2.0f));
    int top = static_cast<int>(std::lround(cy - rgba->h / 2.0f));
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) blend(left + x, top + y, c, row[x * 4 + 3] / 255.0f);
    }
    SDL_FreeSurface(rgba);
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_px.data()), _w, _h, 32, _w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool openFonts(const std::string& regular, const std::string& bold) {
    if (TTF_Init() != 0) return false;
    gRegularPath = regular;
    gBoldPath = bold;
    return font(12, false) && font(12, true);
}

void closeFonts() {
    for (auto& [key, f] : gFonts) {
        if (f) TTF_CloseFont(f);
    }
    gFonts.clear();
    TTF_Quit();
}

}  // namespace pack
