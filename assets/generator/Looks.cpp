#include "Looks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace pack {

namespace {

constexpr float kPi = 3.14159265f;

const Colour kWhite{255, 255, 255, 255};
const Colour kInk{40, 40, 48, 255};

Colour labelColourOn(Colour bg) {
    float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
    return lum > 150 ? kInk : kWhite;
}

void label(Canvas& c, Box b, const std::string& text, Colour on, float cy, float maxSize) {
    if (text.empty()) return;
    int size = Canvas::fitTextSize(text, static_cast<int>(maxSize), b.w * 0.86f, true);
    c.text(text, b.x + b.w / 2, cy, size, labelColourOn(on), true);
}

void outlined(Canvas& c, Box b, float radius, Colour col) {
    float edge = std::max(2.0f, std::min(b.w, b.h) * 0.05f);
    c.roundRect(b.x, b.y, b.w, b.h, radius, col.darker(0.35f));
    c.roundRect(b.x + edge, b.y + edge, b.w - 2 * edge, b.h - 2 * edge, std::max(0.0f, radius - edge), col);
}

void circleButton(Canvas& c, Box b, Colour col, const std::string& text, bool off) {
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 - 1;
    c.ellipse(cx, cy, r, r, col.darker(0.35f));
    c.ellipse(cx, cy, r * 0.9f, r * 0.9f, col);
    c.ellipse(cx, cy - r * 0.3f, r * 0.6f, r * 0.35f, col.lighter(0.25f).withAlpha(110));
    label(c, {b.x + b.w * 0.15f, b.y, b.w * 0.7f, b.h}, text, col, cy, r * 0.5f);
    if (off) c.line({cx - r * 0.6f, cy - r * 0.6f}, {cx + r * 0.6f, cy + r * 0.6f}, r * 0.16f, {220, 40, 40, 255});
}

void gear(Canvas& c, Box b, Colour col) {
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 - 1;
    std::vector<Point> teeth;
    for (int i = 0; i < 32; ++i) {
        float a = i * kPi / 16;
        float rr = (i / 2) % 2 == 0 ? r : r * 0.78f;
        teeth.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    c.polygon(teeth, col.darker(0.3f));
    c.ellipse(cx, cy, r * 0.7f, r * 0.7f, col);
    c.ellipse(cx, cy, r * 0.28f, r * 0.28f, col.lighter(0.7f));
}

// A bin seen from the front: body narrowing to the bottom, ribs, lid.
void binBody(Canvas& c, Box b, Colour col, float top) {
    float inset = b.w * 0.1f;
    c.polygon({{b.x + b.w * 0.04f, top}, {b.x + b.w * 0.96f, top}, {b.x + b.w - inset, b.y + b.h},
               {b.x + inset, b.y + b.h}},
              col);
    for (int i = 1; i <= 3; ++i) {
        float x = b.x + b.w * i / 4.0f;
        c.line({x, top + b.h * 0.08f}, {x + (b.w / 2 - (x - b.x)) * 0.08f, b.y + b.h * 0.94f}, b.w * 0.04f,
               col.darker(0.25f));
    }
    c.ellipse(b.x + b.w / 2, top + (b.y + b.h - top) * 0.45f, b.w * 0.16f, b.w * 0.16f, col.lighter(0.5f));
}

void bin(Canvas& c, Box b, Colour col, bool open) {
    float lidH = b.h * 0.12f;
    float top = b.y + b.h * 0.28f;
    if (open) {
        c.ellipse(b.x + b.w / 2, top, b.w * 0.46f, lidH * 0.6f, col.darker(0.6f));
        c.polygon({{b.x + b.w * 0.05f, top - lidH * 0.5f}, {b.x + b.w * 0.2f, b.y + 2},
                   {b.x + b.w * 0.3f, b.y + 6}, {b.x + b.w * 0.17f, top - lidH * 0.2f}},
                  col.darker(0.2f));
    } else {
        c.roundRect(b.x + 1, top - lidH, b.w - 2, lidH, lidH / 3, col.darker(0.2f));
        c.roundRect(b.x + b.w * 0.4f, top - lidH * 1.7f, b.w * 0.2f, lidH * 0.8f, lidH / 4, col.darker(0.3f));
    }
    binBody(c, b, col, top);
}

void litter(Canvas& c, Box b, const std::string& kind, Colour col) {
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2, s = std::min(b.w, b.h);
    if (kind == "bottle") {
        c.roundRect(cx - s * 0.2f, cy - s * 0.18f, s * 0.4f, s * 0.62f, s * 0.12f, col.withAlpha(230));
        c.rect(cx - s * 0.08f, cy - s * 0.42f, s * 0.16f, s * 0.26f, col.withAlpha(230));
        c.rect(cx - s * 0.1f, cy - s * 0.46f, s * 0.2f, s * 0.07f, {230, 60, 60, 255});
        c.rect(cx - s * 0.2f, cy + s * 0.02f, s * 0.4f, s * 0.14f, kWhite.withAlpha(200));
    } else if (kind == "can") {
        c.roundRect(cx - s * 0.24f, cy - s * 0.38f, s * 0.48f, s * 0.76f, s * 0.06f, col);
        c.rect(cx - s * 0.24f, cy - s * 0.1f, s * 0.48f, s * 0.2f, kWhite);
        c.ellipse(cx, cy - s * 0.38f, s * 0.24f, s * 0.06f, col.lighter(0.5f));
    } else if (kind == "paper") {
        c.polygon({{cx - s * 0.4f, cy - s * 0.2f}, {cx - s * 0.1f, cy - s * 0.42f}, {cx + s * 0.3f, cy - s * 0.36f},
                   {cx + s * 0.42f, cy}, {cx + s * 0.2f, cy + s * 0.4f}, {cx - s * 0.3f, cy + s * 0.32f}},
                  col);
        c.line({cx - s * 0.2f, cy - s * 0.1f}, {cx + s * 0.2f, cy + s * 0.1f}, s * 0.04f, col.darker(0.3f));
        c.line({cx - s * 0.1f, cy + s * 0.2f}, {cx + s * 0.15f, cy - s * 0.25f}, s * 0.04f, col.darker(0.3f));
    } else if (kind == "bag") {
        c.ellipse(cx, cy + s * 0.08f, s * 0.36f, s * 0.32f, col.withAlpha(220));
        c.polygon({{cx - s * 0.12f, cy - s * 0.2f}, {cx, cy - s * 0.44f}, {cx + s * 0.12f, cy - s * 0.2f}},
                  col.darker(0.2f));
    } else if (kind == "leaf") {
        float r = s * 0.42f;
        c.fill(b.x, b.y, b.x + b.w, b.y + b.h,
               [&](float x, float y) {
                   // The lens where two discs overlap, tilted along the diagonal.
                   float u = ((x - cx) + (y - cy)) * 0.7071f, v = ((x - cx) - (y - cy)) * 0.7071f;
                   float d = r * 0.75f;
                   return u * u + (v - d) * (v - d) <= r * r && u * u + (v + d) * (v + d) <= r * r;
               },
               col);
        c.line({cx - s * 0.3f, cy - s * 0.3f}, {cx + s * 0.3f, cy + s * 0.3f}, s * 0.04f, col.darker(0.35f));
    } else if (kind == "box") {
        c.polygon({{cx - s * 0.36f, cy - s * 0.2f}, {cx + s * 0.36f, cy - s * 0.2f}, {cx + s * 0.3f, cy + s * 0.36f},
                   {cx - s * 0.3f, cy + s * 0.36f}},
                  col);
        c.polygon({{cx - s * 0.36f, cy - s * 0.2f}, {cx - s * 0.1f, cy - s * 0.42f}, {cx + s * 0.1f, cy - s * 0.2f}},
                  col.lighter(0.2f));
        c.line({cx - s * 0.3f, cy}, {cx + s * 0.3f, cy}, s * 0.05f, col.darker(0.3f));
    } else {  // cup
        c.polygon({{cx - s * 0.3f, cy - s * 0.36f}, {cx + s * 0.3f, cy - s * 0.36f}, {cx + s * 0.2f, cy + s * 0.38f},
                   {cx - s * 0.2f, cy + s * 0.38f}},
                  col);
        c.rect(cx - s * 0.34f, cy - s * 0.42f, s * 0.68f, s * 0.08f, col.darker(0.2f));
        c.line({cx - s * 0.05f, cy - s * 0.42f}, {cx + s * 0.1f, cy - s * 0.6f}, s * 0.05f, {230, 60, 60, 255});
    }
}

void building(Canvas& c, Box b, Colour col, const std::string& text, bool cross) {
    float roof = b.h * 0.3f;
    c.polygon({{b.x, b.y + roof}, {b.x + b.w / 2, b.y}, {b.x + b.w, b.y + roof}}, {190, 70, 50, 255});
    outlined(c, {b.x + b.w * 0.06f, b.y + roof, b.w * 0.88f, b.h - roof}, 4, col);
    for (int i = 0; i < 4; ++i) {
        float wx = b.x + b.w * (0.14f + i * 0.2f);
        c.rect(wx, b.y + roof + b.h * 0.1f, b.w * 0.12f, b.h * 0.12f, {150, 210, 240, 255});
    }
    c.rect(b.x + b.w * 0.44f, b.y + b.h * 0.72f, b.w * 0.12f, b.h * 0.28f, col.darker(0.45f));
    if (cross) {
        float cx = b.x + b.w / 2, cy = b.y + roof * 0.6f, a = roof * 0.35f;
        c.rect(cx - a, cy - a / 3, 2 * a, 2 * a / 3, {220, 30, 40, 255});
        c.rect(cx - a / 3, cy - a, 2 * a / 3, 2 * a, {220, 30, 40, 255});
    }
    label(c, b, text, col, b.y + b.h * 0.6f, b.h * 0.14f);
}

// The chimney stands a little left of the middle, under the point where the
// map puts the pellet plant's smoke (20 left of the centre, over the top).
void factory(Canvas& c, Box b, Colour col, const std::string& text) {
    c.rect(b.x + b.w * 0.36f, b.y, b.w * 0.12f, b.h * 0.5f, col.darker(0.4f));
    c.rect(b.x + b.w * 0.36f, b.y + b.h * 0.06f, b.w * 0.12f, b.h * 0.05f, kWhite);
    std::vector<Point> saw{{b.x, b.y + b.h}, {b.x, b.y + b.h * 0.45f}};
    for (int i = 0; i < 3; ++i) {
        float x = b.x + b.w * 0.22f * i;
        saw.push_back({x + b.w * 0.22f, b.y + b.h * 0.3f});
        saw.push_back({x + b.w * 0.22f, b.y + b.h * 0.45f});
    }
    saw.push_back({b.x + b.w, b.y + b.h * 0.45f});
    saw.push_back({b.x + b.w, b.y + b.h});
    c.polygon(saw, col.darker(0.2f));
    outlined(c, {b.x + b.w * 0.03f, b.y + b.h * 0.45f, b.w * 0.94f, b.h * 0.55f}, 3, col);
    label(c, b, text, col, b.y + b.h * 0.72f, b.h * 0.16f);
}

// A machine or hopper front whose top part is open, so what drops in shows
// against the back until it sinks behind the front.
void openBox(Canvas& c, Box b, Colour col, const std::string& text) {
    const float open = b.h * 0.3f;
    outlined(c, {b.x, b.y + open, b.w, b.h - open}, std::min(b.w, b.h) * 0.06f, col);
    label(c, b, text, col, b.y + open + (b.h - open) / 2, (b.h - open) * 0.2f);
}

// A key along the picture's longer side: the bow at one end, the bit at the other.
void key(Canvas& c, Box b, Colour col) {
    const bool across = b.w >= b.h;
    const float len = across ? b.w : b.h, thick = across ? b.h : b.w;
    auto at = [&](float along, float side) {
        return across ? Point{b.x + along, b.y + side} : Point{b.x + side, b.y + b.h - along};
    };
    const Point bow = at(thick / 2, thick / 2);
    c.ellipse(bow.x, bow.y, thick * 0.48f, thick * 0.48f, col.darker(0.3f));
    c.ellipse(bow.x, bow.y, thick * 0.2f, thick * 0.2f, col.lighter(0.6f));
    c.line(at(thick * 0.8f, thick / 2), at(len - 2, thick / 2), thick * 0.22f, col);
    c.line(at(len * 0.8f, thick / 2), at(len * 0.8f, thick * 0.88f), thick * 0.16f, col);
    c.line(at(len - thick * 0.12f, thick / 2), at(len - thick * 0.12f, thick * 0.88f), thick * 0.16f, col);
}

void site(Canvas& c, Box b, const std::string& look, Colour col, const std::string& text) {
    if (look == "road") {
        c.roundRect(b.x, b.y, b.w, b.h, b.h * 0.2f, {110, 170, 90, 255});
        c.rect(b.x, b.y + b.h * 0.3f, b.w, b.h * 0.4f, col);
        for (float x = b.x + 6; x < b.x + b.w; x += b.w / 6) c.rect(x, b.y + b.h * 0.48f, b.w / 12, b.h * 0.04f, kWhite);
        label(c, b, text, col, b.y + b.h * 0.18f, b.h * 0.14f);
    } else if (look == "river") {
        c.polygon({{b.x, b.y + b.h * 0.3f}, {b.x + b.w * 0.5f, b.y}, {b.x + b.w, b.y + b.h * 0.2f},
                   {b.x + b.w, b.y + b.h * 0.7f}, {b.x + b.w * 0.5f, b.y + b.h}, {b.x, b.y + b.h * 0.8f}},
                  col.withAlpha(200));
        for (int i = 0; i < 3; ++i) {
            float y = b.y + b.h * (0.35f + 0.15f * i);
            c.line({b.x + b.w * 0.2f, y}, {b.x + b.w * 0.4f, y - 6}, 3, col.lighter(0.5f));
        }
        label(c, b, text, col, b.y + b.h * 0.5f, b.h * 0.12f);
    } else if (look == "pool") {
        c.roundRect(b.x, b.y, b.w, b.h, b.h * 0.15f, {230, 230, 220, 255});
        c.roundRect(b.x + b.w * 0.08f, b.y + b.h * 0.12f, b.w * 0.84f, b.h * 0.76f, b.h * 0.1f, col);
        for (int i = 1; i < 4; ++i) {
            float y = b.y + b.h * (0.12f + 0.19f * i);
            c.line({b.x + b.w * 0.1f, y}, {b.x + b.w * 0.9f, y}, 2, kWhite.withAlpha(180));
        }
        label(c, b, text, col, b.y + b.h * 0.5f, b.h * 0.18f);
    } else if (look == "garden") {
        c.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, col);
        const float spots[6][2] = {{0.2f, 0.4f}, {0.35f, 0.7f}, {0.6f, 0.25f}, {0.75f, 0.6f}, {0.5f, 0.8f}, {0.3f, 0.2f}};
        const Colour petals[3] = {{240, 80, 120, 255}, {250, 220, 60, 255}, {250, 250, 250, 255}};
        for (int i = 0; i < 6; ++i) {
            c.ellipse(b.x + b.w * spots[i][0], b.y + b.h * spots[i][1], b.h * 0.06f, b.h * 0.06f, petals[i % 3]);
        }
        label(c, b, text, col, b.y + b.h * 0.5f, b.h * 0.18f);
    } else if (look == "station") {
        c.rect(b.x, b.y + b.h * 0.15f, b.w, b.h * 0.12f, col.darker(0.2f));
        c.rect(b.x + b.w * 0.08f, b.y + b.h * 0.27f, b.w * 0.06f, b.h * 0.6f, col.darker(0.3f));
        c.rect(b.x + b.w * 0.86f, b.y + b.h * 0.27f, b.w * 0.06f, b.h * 0.6f, col.darker(0.3f));
        outlined(c, {b.x + b.w * 0.3f, b.y + b.h * 0.45f, b.w * 0.16f, b.h * 0.4f}, 3, {220, 50, 50, 255});
        outlined(c, {b.x + b.w * 0.55f, b.y + b.h * 0.45f, b.w * 0.16f, b.h * 0.4f}, 3, {220, 50, 50, 255});
        c.rect(b.x, b.y + b.h * 0.87f, b.w, b.h * 0.13f, {120, 120, 120, 255});
        label(c, b, text, col, b.y + b.h * 0.21f, b.h * 0.11f);
    }
}

// A room seen from inside: the wall down to 58 % of the height, a skirting
// board, the floor below in a darker shade.
void room(Canvas& c, Box b, Colour wall) {
    float floorTop = b.y + b.h * 0.58f;
    c.rect(b.x, b.y, b.w, floorTop - b.y, wall);
    c.rect(b.x, floorTop, b.w, b.y + b.h - floorTop, wall.darker(0.3f));
    c.rect(b.x, floorTop - b.h * 0.02f, b.w, b.h * 0.02f, wall.darker(0.5f));
    for (float x = b.x + b.w / 8; x < b.x + b.w; x += b.w / 4) {
        c.line({x, floorTop}, {x - b.w * 0.06f, b.y + b.h}, 2, wall.darker(0.4f));
    }
}

// A long-handled tool: the handle down the upper part, the head (mop or
// bristles) filling the lowest 30 %, where the tool works.
void stick(Canvas& c, Box b, Colour col, const std::string& text) {
    float headTop = b.y + b.h * 0.7f;
    c.rect(b.x + b.w * 0.44f, b.y + 2, b.w * 0.12f, headTop - b.y, {150, 110, 70, 255});
    outlined(c, {b.x, headTop, b.w, b.y + b.h - headTop}, b.w * 0.15f, col);
    for (float fx : {0.2f, 0.4f, 0.6f, 0.8f}) {
        c.line({b.x + b.w * fx, headTop + b.h * 0.12f}, {b.x + b.w * fx, b.y + b.h - 2}, 2, col.darker(0.3f));
    }
    label(c, {b.x, headTop, b.w, b.y + b.h - headTop}, text, col, headTop + (b.y + b.h - headTop) * 0.35f,
          b.h * 0.06f);
}

// A bed from the side: a tall mattress and a pillow over a frame on four
// legs, headboard at the left.
void bed(Canvas& c, Box b, Colour col, const std::string& text) {
    Colour frame = col.darker(0.45f);
    c.rect(b.x + b.w * 0.02f, b.y, b.w * 0.04f, b.h, frame);
    c.rect(b.x + b.w * 0.94f, b.y + b.h * 0.3f, b.w * 0.04f, b.h * 0.7f, frame);
    c.rect(b.x + b.w * 0.02f, b.y + b.h * 0.68f, b.w * 0.96f, b.h * 0.08f, frame);
    c.rect(b.x + b.w * 0.12f, b.y + b.h * 0.76f, b.w * 0.03f, b.h * 0.24f, frame);
    c.rect(b.x + b.w * 0.85f, b.y + b.h * 0.76f, b.w * 0.03f, b.h * 0.24f, frame);
    outlined(c, {b.x + b.w * 0.06f, b.y + b.h * 0.12f, b.w * 0.88f, b.h * 0.56f}, b.h * 0.08f, col);
    c.ellipse(b.x + b.w * 0.16f, b.y + b.h * 0.14f, b.w * 0.08f, b.h * 0.09f, col.lighter(0.5f));
    label(c, b, text, col, b.y + b.h * 0.62f, b.h * 0.08f);
}

void sign(Canvas& c, Box b, Colour col, const std::string& text) {
    float boardH = b.h * 0.62f;
    c.rect(b.x + b.w * 0.45f, b.y + boardH - 2, b.w * 0.1f, b.h - boardH + 2, col.darker(0.45f));
    outlined(c, {b.x, b.y, b.w, boardH}, 6, col);
    label(c, b, text, col, b.y + boardH / 2, boardH * 0.5f);
}

void fish(Canvas& c, Box b, Colour col) {
    c.polygon({{b.x + b.w * 0.7f, b.y + b.h / 2}, {b.x + b.w, b.y + b.h * 0.1f}, {b.x + b.w, b.y + b.h * 0.9f}},
              col.darker(0.2f));
    c.ellipse(b.x + b.w * 0.4f, b.y + b.h / 2, b.w * 0.38f, b.h * 0.42f, col);
    c.ellipse(b.x + b.w * 0.2f, b.y + b.h * 0.4f, b.h * 0.08f, b.h * 0.08f, kInk);
}

// A speech cloud: a round body with puffs along its top and bottom, all of
// it inside the box so that text centred in it has the body's full width.
void cloud(Canvas& c, Box b, Colour col) {
    Colour rim = col.darker(0.2f);
    for (int pass = 0; pass < 2; ++pass) {
        float g = pass == 0 ? 3.0f : 0.0f;
        Colour fill = pass == 0 ? rim : col;
        c.roundRect(b.x + b.w * 0.04f - g, b.y + b.h * 0.18f - g, b.w * 0.92f + 2 * g, b.h * 0.6f + 2 * g,
                    b.h * 0.25f + g, fill);
        for (float fx : {0.2f, 0.4f, 0.6f, 0.8f}) {
            c.ellipse(b.x + b.w * fx, b.y + b.h * 0.2f, b.w * 0.13f + g, b.h * 0.17f + g, fill);
            c.ellipse(b.x + b.w * (fx + 0.03f), b.y + b.h * 0.74f, b.w * 0.12f + g, b.h * 0.13f + g, fill);
        }
        c.ellipse(b.x + b.w * 0.05f, b.y + b.h * 0.93f, b.h * 0.05f + g, b.h * 0.05f + g, fill);
    }
}

// A leaf along the direction `angle` (radians), `r` its size.
void lens(Canvas& c, float cx, float cy, float r, float angle, Colour col) {
    const float cs = std::cos(angle), sn = std::sin(angle), d = r * 0.6f;
    c.fill(cx - r, cy - r, cx + r, cy + r,
           [&](float x, float y) {
               float u = (x - cx) * cs + (y - cy) * sn, v = -(x - cx) * sn + (y - cy) * cs;
               return u * u + (v - d) * (v - d) <= r * r && u * u + (v + d) * (v + d) <= r * r;
           },
           col);
}

// A garden cutting: a twig across the box with leaves along it, filling the
// box so that a heap of them reads as green waste.
void cutting(Canvas& c, Box b, Colour col) {
    const float s = std::min(b.w, b.h);
    const Point from{b.x + b.w * 0.12f, b.y + b.h * 0.88f}, to{b.x + b.w * 0.86f, b.y + b.h * 0.16f};
    const float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
    const float along = std::atan2(dy, dx), nx = -dy / len, ny = dx / len;
    c.line(from, to, std::max(2.0f, s * 0.06f), {120, 85, 50, 255});
    const Colour shades[] = {col, col.darker(0.18f), col.lighter(0.15f), col.darker(0.08f)};
    const float spots[] = {0.28f, 0.48f, 0.68f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f, off = i == 3 ? 0 : s * 0.17f;
        const float cx = from.x + dx * spots[i] + nx * off * side, cy = from.y + dy * spots[i] + ny * off * side;
        lens(c, cx, cy, s * 0.3f, along + (i == 3 ? 0 : side * 0.7f), shades[i]);
    }
}

// A stream poured from a tipped pot: it leaves near the top left and falls
// in an arc to the bottom right, speckled so the frames differ.
void pour(Canvas& c, Box b, Colour col) {
    const float s = std::min(b.w, b.h);
    Point last{b.x + b.w * 0.1f, b.y + b.h * 0.1f};
    for (int i = 1; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        const Point next{b.x + b.w * (0.1f + 0.72f * t), b.y + b.h * (0.1f + 0.85f * t * t)};
        c.line(last, next, s * (0.16f + 0.1f * t), col);
        last = next;
    }
    for (int i = 1; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 6;
        c.ellipse(b.x + b.w * (0.1f + 0.72f * t), b.y + b.h * (0.1f + 0.85f * t * t), s * 0.04f, s * 0.04f,
                  col.darker(0.3f));
    }
}

// A flame rising to a point, with a yellow core, so a fire reads as a fire.
void flame(Canvas& c, Box b, Colour col) {
    float cx = b.x + b.w / 2;
    c.ellipse(cx, b.y + b.h * 0.7f, b.w * 0.42f, b.h * 0.28f, col);
    c.polygon({{cx - b.w * 0.41f, b.y + b.h * 0.64f}, {cx, b.y + b.h * 0.02f}, {cx + b.w * 0.41f, b.y + b.h * 0.64f}},
              col);
    const Colour core{255, 224, 90, 255};
    c.ellipse(cx, b.y + b.h * 0.78f, b.w * 0.2f, b.h * 0.16f, core);
    c.polygon({{cx - b.w * 0.19f, b.y + b.h * 0.75f}, {cx, b.y + b.h * 0.38f}, {cx + b.w * 0.19f, b.y + b.h * 0.75f}},
              core);
}

// A match lying flat, its red head at the left end; a lit one burns there.
void match(Canvas& c, Box b, Colour col, bool lit) {
    float cy = b.y + b.h * 0.7f, stick = std::max(3.0f, b.h * 0.24f), head = std::max(3.0f, b.h * 0.24f);
    c.roundRect(b.x + b.w * 0.08f, cy - stick / 2, b.w * 0.92f, stick, stick / 2, col);
    c.ellipse(b.x + b.w * 0.09f, cy, head * 1.4f, head, lit ? Colour{60, 40, 30, 255} : Colour{210, 40, 40, 255});
    if (lit) flame(c, {b.x, b.y, b.h * 0.7f, b.h * 0.8f}, {255, 120, 40, 255});
}

void backdropTitle(Canvas& c, Colour sky) {
    int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        float f = static_cast<float>(y) / h;
        c.rect(0, static_cast<float>(y), static_cast<float>(w), 1, sky.lighter(f * 0.6f));
    }
    c.ellipse(w * 0.9f, h * 0.32f, h * 0.07f, h * 0.07f, {255, 220, 80, 255});
    for (auto [x, y, s] : {std::tuple{0.15f, 0.12f, 1.0f}, std::tuple{0.55f, 0.2f, 0.8f}}) {
        c.ellipse(w * x, h * y, w * 0.07f * s, h * 0.04f * s, kWhite.withAlpha(230));
        c.ellipse(w * (x + 0.05f), h * (y - 0.02f), w * 0.06f * s, h * 0.05f * s, kWhite.withAlpha(230));
    }
    c.ellipse(w * 0.2f, h * 0.95f, w * 0.6f, h * 0.35f, {120, 190, 90, 255});
    c.ellipse(w * 0.85f, h * 1.0f, w * 0.55f, h * 0.38f, {100, 175, 80, 255});
    c.rect(0, h * 0.82f, static_cast<float>(w), h * 0.18f, {95, 165, 75, 255});
}

// The map picture is centred on the design point (512, 384) of the map layer,
// so map point (x, y) lies at pixel (x - 512 + w/2, 384 + h/2 - y).
void backdropMap(Canvas& c, Colour grass) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto px = [&](float x, float y) { return Point{x - 512 + w / 2, 384 + h / 2 - y}; };
    c.rect(0, 0, w, h, grass);
    for (int i = 0; i < 40; ++i) {
        float x = std::fmod(i * 977.0f, w), y = std::fmod(i * 613.0f, h);
        c.ellipse(x, y, 60 + (i % 5) * 12, 30 + (i % 3) * 10, grass.lighter(0.12f));
    }
    Colour path{222, 200, 150, 255};
    const Point stops[] = {{-300, 290}, {196, 322}, {384, 226}, {735, 381}, {1243, 133}, {850, 226}, {481, 0},
                           {0, 93}, {196, 322}, {160, 623}, {369, 512}, {563, 624}, {735, 381}, {1203, 609}};
    for (size_t i = 1; i < std::size(stops); ++i) {
        c.line(px(stops[i - 1].x, stops[i - 1].y), px(stops[i].x, stops[i].y), 26, path);
    }
    // The river runs from the top edge past the river site to the right edge.
    Colour water{70, 160, 225, 255};
    const Point river[] = {{900, 930}, {1000, 780}, {1200, 640}, {1500, 560}};
    for (size_t i = 1; i < std::size(river); ++i) {
        c.line(px(river[i - 1].x, river[i - 1].y), px(river[i].x, river[i].y), 150, water);
    }
    c.ellipse(px(870, 760).x, px(870, 760).y, 140, 70, water);
}

}  // namespace

bool drawLook(Canvas& c, Box b, const std::string& look, Colour col, const std::string& text) {
    static const std::map<std::string, std::function<void(Canvas&, Box, Colour, const std::string&)>> kLooks = {
        {"backdrop-title", [](Canvas& c, Box, Colour col, const std::string&) { backdropTitle(c, col); }},
        {"backdrop-map", [](Canvas& c, Box, Colour col, const std::string&) { backdropMap(c, col); }},
        {"overlay", [](Canvas& c, Box b, Colour col, const std::string&) { c.rect(b.x, b.y, b.w, b.h, col); }},
        {"button", [](Canvas& c, Box b, Colour col, const std::string& t) {
             outlined(c, b, b.h * 0.3f, col);
             c.roundRect(b.x + b.w * 0.08f, b.y + b.h * 0.12f, b.w * 0.84f, b.h * 0.25f, b.h * 0.12f,
                         col.lighter(0.3f).withAlpha(120));
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.5f);
         }},
        {"panel", [](Canvas& c, Box b, Colour col, const std::string& t) {
             outlined(c, b, std::min(b.w, b.h) * 0.15f, col);
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.3f);
         }},
        {"round", [](Canvas& c, Box b, Colour col, const std::string& t) { circleButton(c, b, col, t, false); }},
        {"round-off", [](Canvas& c, Box b, Colour col, const std::string& t) { circleButton(c, b, col, t, true); }},
        {"gear", [](Canvas& c, Box b, Colour col, const std::string&) { gear(c, b, col); }},
        {"bin", [](Canvas& c, Box b, Colour col, const std::string&) { bin(c, b, col, false); }},
        {"bin-open", [](Canvas& c, Box b, Colour col, const std::string&) { bin(c, b, col, true); }},
        {"bin-back", [](Canvas& c, Box b, Colour col, const std::string&) {
             c.ellipse(b.x + b.w / 2, b.y + b.h * 0.3f, b.w * 0.46f, b.h * 0.08f, col.darker(0.6f));
             c.rect(b.x + b.w * 0.06f, b.y + b.h * 0.3f, b.w * 0.88f, b.h * 0.1f, col.darker(0.5f));
         }},
        {"bin-front", [](Canvas& c, Box b, Colour col, const std::string&) { binBody(c, b, col, b.y + b.h * 0.34f); }},
        {"hole", [](Canvas& c, Box b, Colour col, const std::string&) {
             c.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, col.lighter(0.3f));
             c.ellipse(b.x + b.w / 2, b.y + b.h * 0.55f, b.w * 0.4f, b.h * 0.35f, col);
         }},
        {"building", [](Canvas& c, Box b, Colour col, const std::string& t) { building(c, b, col, t, false); }},
        {"hospital", [](Canvas& c, Box b, Colour col, const std::string& t) { building(c, b, col, t, true); }},
        {"factory", [](Canvas& c, Box b, Colour col, const std::string& t) { factory(c, b, col, t); }},
        {"sign", [](Canvas& c, Box b, Colour col, const std::string& t) { sign(c, b, col, t); }},
        {"room", [](Canvas& c, Box b, Colour col, const std::string&) { room(c, b, col); }},
        {"stick", [](Canvas& c, Box b, Colour col, const std::string& t) { stick(c, b, col, t); }},
        {"bed", [](Canvas& c, Box b, Colour col, const std::string& t) { bed(c, b, col, t); }},
        {"eyes", [](Canvas& c, Box b, Colour, const std::string&) {
             for (float fx : {0.25f, 0.75f}) {
                 c.ellipse(b.x + b.w * fx, b.y + b.h / 2, b.h * 0.45f, b.h * 0.45f, kWhite);
                 c.ellipse(b.x + b.w * fx, b.y + b.h / 2, b.h * 0.25f, b.h * 0.25f, kInk);
             }
         }},
        {"fish", [](Canvas& c, Box b, Colour col, const std::string&) { fish(c, b, col); }},
        {"cutting", [](Canvas& c, Box b, Colour col, const std::string&) { cutting(c, b, col); }},
        {"flame", [](Canvas& c, Box b, Colour col, const std::string&) { flame(c, b, col); }},
        {"pour", [](Canvas& c, Box b, Colour col, const std::string&) { pour(c, b, col); }},
        {"match", [](Canvas& c, Box b, Colour col, const std::string&) { match(c, b, col, false); }},
        {"match-lit", [](Canvas& c, Box b, Colour col, const std::string&) { match(c, b, col, true); }},
        {"cloud", [](Canvas& c, Box b, Colour col, const std::string&) { cloud(c, b, col); }},
        {"star", [](Canvas& c, Box b, Colour col, const std::string&) {
             c.softDisc(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, col);
             c.line({b.x + b.w / 2, b.y + 1}, {b.x + b.w / 2, b.y + b.h - 1}, 2, col.withAlpha(200));
             c.line({b.x + 1, b.y + b.h / 2}, {b.x + b.w - 1, b.y + b.h / 2}, 2, col.withAlpha(200));
         }},
        {"puff", [](Canvas& c, Box b, Colour col, const std::string&) {
             c.softDisc(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, col);
         }},
        {"ellipse", [](Canvas& c, Box b, Colour col, const std::string& t) {
             c.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, col);
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.3f);
         }},
        {"open-box", [](Canvas& c, Box b, Colour col, const std::string& t) { openBox(c, b, col, t); }},
        {"key", [](Canvas& c, Box b, Colour col, const std::string&) { key(c, b, col); }},
        {"rect", [](Canvas& c, Box b, Colour col, const std::string& t) {
             c.roundRect(b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.2f, col);
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.3f);
         }},
    };
    auto it = kLooks.find(look);
    if (it != kLooks.end()) {
        it->second(c, b, col, text);
        return true;
    }
    static const char* kLitter[] = {"bottle", "can", "paper", "bag", "leaf", "box", "cup"};
    if (std::find(std::begin(kLitter), std::end(kLitter), look) != std::end(kLitter)) {
        litter(c, b, look, col);
        return true;
    }
    static const char* kSites[] = {"road", "river", "pool", "garden", "station"};
    if (std::find(std::begin(kSites), std::end(kSites), look) != std::end(kSites)) {
        site(c, b, look, col, text);
        return true;
    }
    return false;
}

void drawName(Canvas& c, const std::string& name) {
    if (c.width() < 48 || c.height() < 24) return;
    int size = Canvas::fitTextSize(name, 10, c.width() - 4.0f, false);
    c.text(name, c.width() / 2.0f + 0.5f, c.height() - size / 2.0f - 1.5f, size, kWhite.withAlpha(200));
    c.text(name, c.width() / 2.0f, c.height() - size / 2.0f - 2, size, kInk);
}

}  // namespace pack
