#include "Looks.h"

#include "GardenLooks.h"
#include "Props.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include <cairo.h>

namespace pack {

namespace {

constexpr float kPi = 3.14159265f;

const Colour kWhite{255, 255, 255, 255};
const Colour kInk{40, 40, 48, 255};

Colour labelColourOn(Colour bg) {
    float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
    return lum > 150 ? kInk : kWhite;
}

// A leaf along `angle` (radians, y down), `length` tip to tip, with its midrib.
void leafShape(Canvas& c, float cx, float cy, float length, float width, float angle, Colour col) {
    cairo_t* cr = c.cairo();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = length / 2, w = width / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -h, 0);
    cairo_curve_to(cr, -h * 0.4, -w * 1.3, h * 0.4, -w * 1.3, h, 0);
    cairo_curve_to(cr, h * 0.4, w * 1.3, -h * 0.4, w * 1.3, -h, 0);
    cairo_close_path(cr);
    c.setColour(col);
    cairo_fill(cr);
    cairo_move_to(cr, -h * 1.1, 0);
    cairo_line_to(cr, h * 0.8, 0);
    cairo_set_line_width(cr, std::max(1.0, width * 0.08));
    c.setColour(col.darker(0.35f));
    cairo_stroke(cr);
    cairo_restore(cr);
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
    c.polygon(
        {{b.x + b.w * 0.04f, top}, {b.x + b.w * 0.96f, top}, {b.x + b.w - inset, b.y + b.h}, {b.x + inset, b.y + b.h}},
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
        c.polygon({{b.x + b.w * 0.05f, top - lidH * 0.5f},
                   {b.x + b.w * 0.2f, b.y + 2},
                   {b.x + b.w * 0.3f, b.y + 6},
                   {b.x + b.w * 0.17f, top - lidH * 0.2f}},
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
        c.polygon({{cx - s * 0.4f, cy - s * 0.2f},
                   {cx - s * 0.1f, cy - s * 0.42f},
                   {cx + s * 0.3f, cy - s * 0.36f},
                   {cx + s * 0.42f, cy},
                   {cx + s * 0.2f, cy + s * 0.4f},
                   {cx - s * 0.3f, cy + s * 0.32f}},
                  col);
        c.line({cx - s * 0.2f, cy - s * 0.1f}, {cx + s * 0.2f, cy + s * 0.1f}, s * 0.04f, col.darker(0.3f));
        c.line({cx - s * 0.1f, cy + s * 0.2f}, {cx + s * 0.15f, cy - s * 0.25f}, s * 0.04f, col.darker(0.3f));
    } else if (kind == "bag") {
        c.ellipse(cx, cy + s * 0.08f, s * 0.36f, s * 0.32f, col.withAlpha(220));
        c.polygon({{cx - s * 0.12f, cy - s * 0.2f}, {cx, cy - s * 0.44f}, {cx + s * 0.12f, cy - s * 0.2f}},
                  col.darker(0.2f));
    } else if (kind == "leaf") {
        leafShape(c, cx, cy, s * 0.86f, s * 0.42f, -kPi / 4, col);
    } else if (kind == "box") {
        c.polygon({{cx - s * 0.36f, cy - s * 0.2f},
                   {cx + s * 0.36f, cy - s * 0.2f},
                   {cx + s * 0.3f, cy + s * 0.36f},
                   {cx - s * 0.3f, cy + s * 0.36f}},
                  col);
        c.polygon({{cx - s * 0.36f, cy - s * 0.2f}, {cx - s * 0.1f, cy - s * 0.42f}, {cx + s * 0.1f, cy - s * 0.2f}},
                  col.lighter(0.2f));
        c.line({cx - s * 0.3f, cy}, {cx + s * 0.3f, cy}, s * 0.05f, col.darker(0.3f));
    } else {  // cup
        c.polygon({{cx - s * 0.3f, cy - s * 0.36f},
                   {cx + s * 0.3f, cy - s * 0.36f},
                   {cx + s * 0.2f, cy + s * 0.38f},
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
// The lettering spans the front, or only its left `lettered` part where the
// map stands a sign over the right end.
void factory(Canvas& c, Box b, Colour col, const std::string& text, float lettered = 1) {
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
    label(c, {b.x, b.y, b.w * lettered, b.h}, text, col, b.y + b.h * 0.72f, b.h * 0.16f);
}

// Where a front's lettering goes, in fractions of its box.
struct Letters {
    float x0, y0, x1, y1;
};

// A machine or hopper front whose top part is open, so what drops in shows
// against the back until it sinks behind the front. The lettering keeps to
// `at`: a scene that sets a conveyor before the front, or that shows only
// part of it, needs the word where nothing hides it.
void openBox(Canvas& c, Box b, Colour col, const std::string& text, Letters at) {
    const float open = b.h * 0.3f;
    outlined(c, {b.x, b.y + open, b.w, b.h - open}, std::min(b.w, b.h) * 0.06f, col);
    const Box area{b.x + b.w * at.x0, b.y + b.h * at.y0, b.w * (at.x1 - at.x0), b.h * (at.y1 - at.y0)};
    label(c, area, text, col, area.y + area.h / 2, std::min(area.h * 0.5f, (b.h - open) * 0.2f));
}

// A side door drawn in the lower left of its box: the scenes hang the box
// over the machine's right edge and partly above its open top, so the door
// itself stays on the front and the rest of the box is only the tap's reach.
Box hatchOf(Box b) { return {b.x + b.w * 0.02f, b.y + b.h * 0.52f, b.w * 0.5f, b.h * 0.46f}; }

void hatch(Canvas& c, Box b, Colour col, const std::string& text) {
    const Box h = hatchOf(b);
    outlined(c, h, h.w * 0.14f, col);
    c.roundRect(h.x + h.w * 0.14f, h.y + h.h * 0.55f, h.w * 0.12f, h.h * 0.22f, h.w * 0.05f, col.darker(0.55f));
    label(c, h, text, col, h.y + h.h * 0.28f, h.h * 0.2f);
}

// The side door swung open: the opening shows the compost inside, and the
// door's leaf stands out to the right on its hinge, where the composting line
// shows it beside the machine (its opening lies behind that scene's front).
void hatchOpen(Canvas& c, Box b, Colour col) {
    const Box h = hatchOf(b);
    const Colour compost{93, 64, 55, 255};
    c.roundRect(h.x, h.y, h.w, h.h, h.w * 0.14f, col.darker(0.45f));
    const float e = std::max(3.0f, h.w * 0.08f);
    c.roundRect(h.x + e, h.y + e, h.w - 2 * e, h.h - 2 * e, h.w * 0.08f, {38, 28, 24, 255});
    for (auto [fx, fy, fr] :
         {std::tuple{0.3f, 0.78f, 0.2f}, std::tuple{0.62f, 0.8f, 0.22f}, std::tuple{0.45f, 0.66f, 0.18f}}) {
        c.ellipse(h.x + h.w * fx, h.y + h.h * fy, h.w * fr, h.w * fr * 0.7f, compost.lighter(fy - 0.66f));
    }
    const float hinge = h.x + h.w, out = b.x + b.w * 0.94f, lean = h.h * 0.06f;
    c.polygon({{hinge, h.y}, {out, h.y - lean}, {out, h.y + h.h + lean * 0.5f}, {hinge, h.y + h.h}}, col.darker(0.3f));
    c.polygon({{hinge + 2, h.y + 3},
               {out - 3, h.y - lean + 4},
               {out - 3, h.y + h.h + lean * 0.5f - 4},
               {hinge + 2, h.y + h.h - 3}},
              col);
}

// A weighing scale: a display rising above the body's top left corner, its
// face under the figures the bagging lines write there, and the pan the bag
// stands on; the lowest rows of the box stay clear.
void weighingScale(Canvas& c, Box b, Colour col) {
    const Box body{b.x, b.y + b.h * 0.066f, b.w, b.h * 0.868f};
    outlined(c, body, std::min(body.w, body.h) * 0.15f, col);
    c.rect(b.x + b.w * 0.6f, b.y + b.h * 0.78f, b.w * 0.06f, b.h * 0.08f, col.darker(0.45f));
    c.roundRect(b.x + b.w * 0.38f, b.y + b.h * 0.735f, b.w * 0.48f, b.h * 0.05f, b.h * 0.02f, col.darker(0.45f));
    c.roundRect(b.x + b.w * 0.012f, b.y + b.h * 0.008f, b.w * 0.28f, b.h * 0.252f, b.w * 0.03f, {55, 71, 79, 255});
    c.roundRect(b.x + b.w * 0.024f, b.y + b.h * 0.021f, b.w * 0.256f, b.h * 0.226f, b.w * 0.02f, {196, 214, 168, 255});
}

// A fuel canister standing in the lower part of its box: the body from 13 %
// above the bottom to 55 %, its spout at 23 % of the width rising to the
// mouth at 71 % (where a cap sits), a carrying handle on its right, and the
// right fifth of the box left empty.
struct Canister {
    Box b;
    float y(float fromBottom) const { return b.y + b.h * (1 - fromBottom); }
    Box body() const { return {b.x + b.w * 0.04f, y(0.55f), b.w * 0.74f, y(0.13f) - y(0.55f)}; }
    float radius() const { return b.w * 0.05f; }
};

const Colour kPlastic{236, 239, 241, 255};

// The whole canister full of fuel: white plastic round the fuel in its body,
// the label on the fuel. The bottling line shows it alone once the bottles
// come back filled.
void canisterFull(Canvas& c, Box b, Colour fuel, const std::string& text) {
    const Canister k{b};
    const Colour rim = kPlastic.darker(0.3f);
    const float spoutX = b.x + b.w * 0.227f, spoutW = b.w * 0.16f;
    c.line({b.x + b.w * 0.5f, k.y(0.6f)}, {b.x + b.w * 0.72f, k.y(0.6f)}, b.h * 0.04f, rim);
    c.line({b.x + b.w * 0.5f, k.y(0.62f)}, {b.x + b.w * 0.5f, k.y(0.54f)}, b.h * 0.04f, rim);
    c.line({b.x + b.w * 0.72f, k.y(0.62f)}, {b.x + b.w * 0.72f, k.y(0.54f)}, b.h * 0.04f, rim);
    c.roundRect(spoutX - spoutW / 2, k.y(0.71f), spoutW, k.y(0.5f) - k.y(0.71f), spoutW * 0.2f, kPlastic.darker(0.15f));
    c.ellipse(spoutX, k.y(0.7f), spoutW * 0.42f, b.h * 0.012f, kPlastic.darker(0.5f));
    const Box body = k.body();
    outlined(c, body, k.radius(), kPlastic);
    const float wall = std::max(4.0f, body.w * 0.05f), level = body.h * 0.14f;
    const Box inside{body.x + wall, body.y + level, body.w - 2 * wall, body.h - level - wall};
    c.roundRect(inside.x, inside.y, inside.w, inside.h, k.radius() * 0.6f, fuel);
    c.rect(inside.x, inside.y, inside.w, inside.h * 0.08f, fuel.lighter(0.35f));
    label(c, inside, text, fuel, inside.y + inside.h * 0.55f, b.h * 0.1f);
}

// The same canister's body empty, drawn over the full one: in the filling
// run the bottles arrive empty. The spout and the handle are left to the
// canister behind, so the fuel's stream shows going into the mouth.
void canisterEmpty(Canvas& c, Box b, Colour col) {
    const Canister k{b};
    const Box body = k.body();
    outlined(c, body, k.radius(), col);
    const float wall = std::max(4.0f, body.w * 0.05f);
    c.roundRect(body.x + wall * 2, body.y + wall * 2, body.w * 0.1f, body.h - wall * 4, k.radius() * 0.5f,
                col.lighter(0.6f));
    c.rect(body.x + wall, body.y + body.h - wall * 2.5f, body.w - 2 * wall, wall, col.darker(0.08f));
}

// A conveyor belt seen from above: a band with darker slats across it, so
// that its running shows.
void belt(Canvas& c, Box b, Colour col) {
    c.rect(b.x, b.y, b.w, b.h, col);
    const float slat = std::max(4.0f, b.h * 0.7f);
    for (float x = b.x + slat / 2; x < b.x + b.w; x += slat)
        c.rect(x, b.y + b.h * 0.1f, std::max(2.0f, slat * 0.18f), b.h * 0.8f, col.darker(0.35f));
}

// A rail along the bottom of its box, the rest clear: the bottling line
// centres the box above the belt, and the rail has to sit on the belt's far
// edge rather than hang over it.
void rail(Canvas& c, Box b, Colour col) {
    const float h = b.h * 0.3f, top = b.y + b.h - h;
    c.roundRect(b.x, top, b.w, h, h * 0.3f, col);
    c.rect(b.x + 2, top + h * 0.15f, b.w - 4, h * 0.2f, col.lighter(0.25f));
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

// A site on the map; false for a look that is not one.
bool site(Canvas& c, Box b, const std::string& look, Colour col, const std::string& text) {
    if (look == "road") {
        c.roundRect(b.x, b.y, b.w, b.h, b.h * 0.2f, {110, 170, 90, 255});
        c.rect(b.x, b.y + b.h * 0.3f, b.w, b.h * 0.4f, col);
        for (float x = b.x + 6; x < b.x + b.w; x += b.w / 6)
            c.rect(x, b.y + b.h * 0.48f, b.w / 12, b.h * 0.04f, kWhite);
        label(c, b, text, col, b.y + b.h * 0.18f, b.h * 0.14f);
    } else if (look == "river") {
        c.polygon({{b.x, b.y + b.h * 0.3f},
                   {b.x + b.w * 0.5f, b.y},
                   {b.x + b.w, b.y + b.h * 0.2f},
                   {b.x + b.w, b.y + b.h * 0.7f},
                   {b.x + b.w * 0.5f, b.y + b.h},
                   {b.x, b.y + b.h * 0.8f}},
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
        const float spots[6][2] = {{0.2f, 0.4f},  {0.35f, 0.7f}, {0.6f, 0.25f},
                                   {0.75f, 0.6f}, {0.5f, 0.8f},  {0.3f, 0.2f}};
        const Colour petals[3] = {{240, 80, 120, 255}, {250, 220, 60, 255}, {250, 250, 250, 255}};
        for (int i = 0; i < 6; ++i) {
            c.ellipse(b.x + b.w * spots[i][0], b.y + b.h * spots[i][1], b.h * 0.06f, b.h * 0.06f, petals[i % 3]);
        }
        label(c, b, text, col, b.y + b.h * 0.5f, b.h * 0.18f);
    } else if (look == "station") {
        // The canopy and its pillars keep to the middle: the map sets the
        // pellet and plastic plants over the box's upper corners.
        const Box canopy{b.x + b.w * 0.16f, b.y + b.h * 0.15f, b.w * 0.62f, b.h * 0.12f};
        c.rect(canopy.x, canopy.y, canopy.w, canopy.h, col.darker(0.2f));
        c.rect(canopy.x + b.w * 0.01f, b.y + b.h * 0.27f, b.w * 0.05f, b.h * 0.6f, col.darker(0.3f));
        c.rect(canopy.x + canopy.w - b.w * 0.06f, b.y + b.h * 0.27f, b.w * 0.05f, b.h * 0.6f, col.darker(0.3f));
        outlined(c, {b.x + b.w * 0.27f, b.y + b.h * 0.45f, b.w * 0.15f, b.h * 0.4f}, 3, {220, 50, 50, 255});
        outlined(c, {b.x + b.w * 0.52f, b.y + b.h * 0.45f, b.w * 0.15f, b.h * 0.4f}, 3, {220, 50, 50, 255});
        c.rect(b.x, b.y + b.h * 0.87f, b.w, b.h * 0.13f, {120, 120, 120, 255});
        label(c, canopy, text, col, canopy.y + canopy.h / 2, b.h * 0.11f);
    } else {
        return false;
    }
    return true;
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
    label(c, {b.x, headTop, b.w, b.y + b.h - headTop}, text, col, headTop + (b.y + b.h - headTop) * 0.35f, b.h * 0.06f);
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

// A fuel station's forecourt seen from the road: sky with a few clouds, a
// strip of grass, the paved forecourt under a canopy on two pillars at the
// right, a kerb and the road across the lowest 30 %, its edge line near the
// bottom.
void forecourt(Canvas& c, Colour sky) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float grassTop = h * 0.40f, yardTop = h * 0.42f, kerbTop = h * 0.68f, roadTop = h * 0.695f;
    for (int y = 0; y < static_cast<int>(grassTop); ++y)
        c.rect(0, static_cast<float>(y), w, 1, sky.lighter(0.5f * y / grassTop));
    for (auto [x, y] : {std::pair{0.12f, 0.10f}, std::pair{0.62f, 0.06f}, std::pair{0.86f, 0.16f}}) {
        c.ellipse(w * x, h * y, w * 0.06f, h * 0.03f, kWhite.withAlpha(230));
        c.ellipse(w * (x + 0.04f), h * (y - 0.015f), w * 0.05f, h * 0.035f, kWhite.withAlpha(230));
    }
    c.rect(0, grassTop, w, yardTop - grassTop, {110, 175, 85, 255});
    const Colour yard{200, 198, 188, 255};
    c.rect(0, yardTop, w, kerbTop - yardTop, yard);
    for (float x = w / 8; x < w; x += w / 4) c.line({x, yardTop}, {x - w * 0.04f, kerbTop}, 2, yard.darker(0.12f));
    const Colour steel{230, 230, 235, 255};
    for (float px : {0.78f, 0.965f}) c.rect(w * px, h * 0.30f, w * 0.014f, kerbTop - h * 0.30f, steel.darker(0.25f));
    c.rect(w * 0.55f, h * 0.27f, w * 0.44f, h * 0.04f, {220, 50, 50, 255});
    c.rect(w * 0.55f, h * 0.31f, w * 0.44f, h * 0.008f, steel);
    c.rect(0, kerbTop, w, roadTop - kerbTop, {235, 235, 230, 255});
    const Colour road{88, 90, 96, 255};
    c.rect(0, roadTop, w, h - roadTop, road);
    c.rect(0, h * 0.975f, w, h * 0.008f, kWhite.withAlpha(200));
}

// A fuel pump: a plinth, the body with a screen near its top that shows the
// label, and a nozzle on a hose down its right side.
void pump(Canvas& c, Box b, Colour col, const std::string& text) {
    c.rect(b.x + b.w * 0.04f, b.y + b.h * 0.92f, b.w * 0.92f, b.h * 0.08f, {90, 90, 96, 255});
    outlined(c, {b.x + b.w * 0.1f, b.y + b.h * 0.04f, b.w * 0.64f, b.h * 0.88f}, b.w * 0.08f, col);
    const Box screen{b.x + b.w * 0.18f, b.y + b.h * 0.12f, b.w * 0.48f, b.h * 0.2f};
    c.roundRect(screen.x, screen.y, screen.w, screen.h, 4, {235, 245, 235, 255});
    label(c, screen, text, {235, 245, 235, 255}, screen.y + screen.h / 2, screen.h * 0.55f);
    c.line({b.x + b.w * 0.74f, b.y + b.h * 0.45f}, {b.x + b.w * 0.9f, b.y + b.h * 0.7f}, b.w * 0.05f, kInk);
    c.roundRect(b.x + b.w * 0.8f, b.y + b.h * 0.36f, b.w * 0.16f, b.h * 0.12f, 3, col.darker(0.45f));
}

// A road roller held by its handle: the handle from the left edge to the
// middle, the drum filling the right half, where the tool works.
void repairRoller(Canvas& c, Box b, Colour col, const std::string& text) {
    c.line({b.x + b.w * 0.03f, b.y + b.h * 0.3f}, {b.x + b.w * 0.55f, b.y + b.h * 0.5f}, b.h * 0.12f,
           {150, 110, 70, 255});
    c.ellipse(b.x + b.w * 0.04f, b.y + b.h * 0.3f, b.h * 0.1f, b.h * 0.1f, kInk);
    const Box drum{b.x + b.w * 0.5f, b.y + b.h * 0.06f, b.w * 0.48f, b.h * 0.88f};
    outlined(c, drum, drum.h * 0.3f, col);
    label(c, drum, text, col, drum.y + drum.h / 2, drum.h * 0.3f);
}

// Tyre streaks: two broken bands along the picture.
void streaks(Canvas& c, Box b, Colour col) {
    const float gaps[] = {0.0f, 0.18f, 0.22f, 0.47f, 0.52f, 0.8f, 0.84f, 1.0f};
    for (float band : {0.3f, 0.7f}) {
        for (size_t i = 0; i + 1 < std::size(gaps); i += 2) {
            const float shift = band < 0.5f ? 0.0f : 0.03f;
            const float from = std::min(1.0f, gaps[i] + shift), to = std::min(1.0f, gaps[i + 1] + shift);
            c.roundRect(b.x + b.w * from, b.y + b.h * (band - 0.14f), b.w * (to - from), b.h * 0.28f, b.h * 0.1f, col);
        }
    }
}

void fish(Canvas& c, Box b, Colour col) {
    c.polygon({{b.x + b.w * 0.7f, b.y + b.h / 2}, {b.x + b.w, b.y + b.h * 0.1f}, {b.x + b.w, b.y + b.h * 0.9f}},
              col.darker(0.2f));
    c.ellipse(b.x + b.w * 0.4f, b.y + b.h / 2, b.w * 0.38f, b.h * 0.42f, col);
    c.ellipse(b.x + b.w * 0.2f, b.y + b.h * 0.4f, b.h * 0.08f, b.h * 0.08f, kInk);
}

// A four-pointed twinkle in a soft glow, its rays rimmed darker: tinted by a
// painted sparkle the rim keeps the star in sight on pale walls, and an
// added one still glows. Ellipses keep the texture mirror-symmetric.
void star(Canvas& c, Box b, Colour col) {
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 - 1;
    c.softDisc(cx, cy, r, col.withAlpha(150));
    auto rays = [&](float length, float width, Colour fill) {
        c.ellipse(cx, cy, length, width, fill);
        c.ellipse(cx, cy, width, length, fill);
    };
    rays(r, r * 0.32f, col.darker(0.5f));
    rays(r * 0.86f, r * 0.18f, col);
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
    // The overlap of two circles set apart across the leaf's axis.
    cairo_t* cr = c.cairo();
    const float d = r * 0.6f;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_arc(cr, 0, d, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_arc(cr, 0, -d, r, 0, 2 * M_PI);
    c.setColour(col);
    cairo_fill(cr);
    cairo_restore(cr);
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
                           {0, 93},     {196, 322}, {160, 623}, {369, 512}, {563, 624},  {735, 381}, {1203, 609}};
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

// A sign whose board hangs to the right of its post, the post at the
// picture's bottom centre: a sign standing among litter keeps its words above it.
void signArrow(Canvas& c, Box b, Colour col, const std::string& text) {
    const float boardH = std::min(b.h * 0.42f, 64.0f);
    const float postX = b.x + b.w / 2;
    c.rect(postX - b.w * 0.03f, b.y + boardH * 0.5f, b.w * 0.06f, b.h - boardH * 0.5f, col.darker(0.45f));
    const Box board{postX - b.w * 0.04f, b.y + 2, b.w * 0.5f, boardH};
    const float tip = boardH * 0.45f;
    c.polygon({{board.x, board.y},
               {board.x + board.w - tip, board.y},
               {board.x + board.w, board.y + boardH / 2},
               {board.x + board.w - tip, board.y + boardH},
               {board.x, board.y + boardH}},
              col.darker(0.35f));
    const float e = 3;
    c.polygon({{board.x + e, board.y + e},
               {board.x + board.w - tip, board.y + e},
               {board.x + board.w - e * 1.5f, board.y + boardH / 2},
               {board.x + board.w - tip, board.y + boardH - e},
               {board.x + e, board.y + boardH - e}},
              col);
    label(c, {board.x, board.y, board.w - tip * 0.6f, boardH}, text, col, board.y + boardH / 2, boardH * 0.5f);
}

// A sorting bin's front with the symbol of what it takes.
void binFrontWith(Canvas& c, Box b, Colour col, const std::string& symbol) {
    binBody(c, b, col, b.y + b.h * 0.34f);
    const float cx = b.x + b.w / 2, cy = b.y + b.h * 0.62f, r = b.w * 0.2f;
    c.ellipse(cx, cy, r * 1.25f, r * 1.25f, kWhite.withAlpha(235));
    const Box mark{cx - r, cy - r, 2 * r, 2 * r};
    if (symbol == "leaf")
        leafShape(c, cx, cy, r * 1.9f, r * 0.95f, -kPi / 4, {76, 160, 60, 255});
    else
        litter(c, mark, symbol, symbol == "bottle" ? Colour{74, 163, 223, 255} : Colour{217, 68, 58, 255});
}

// The sky as a gradient, lighter towards the horizon.
void sky(Canvas& c, Box b, Colour col) { c.verticalGradient(b.x, b.y, b.w, b.h, col.darker(0.1f), col.lighter(0.45f)); }

// A field of grass filling the box, with tufts.
void grass(Canvas& c, Box b, Colour col) {
    c.verticalGradient(b.x, b.y, b.w, b.h, col.lighter(0.1f), col.darker(0.15f));
    for (int i = 0; i < 90; ++i) {
        float x = b.x + std::fmod(i * 97.0f, b.w), y = b.y + std::fmod(i * 53.0f, b.h);
        c.line({x, y}, {x - 4, y - 12}, 2, col.darker(0.3f));
        c.line({x, y}, {x + 4, y - 10}, 2, col.lighter(0.2f));
    }
}

// A two-lane street across the whole box, kerbs at both edges.
void street(Canvas& c, Box b, Colour col) {
    const Colour kerb{200, 196, 186, 255};
    c.rect(b.x, b.y, b.w, b.h, kerb);
    c.rect(b.x, b.y + b.h * 0.1f, b.w, b.h * 0.8f, col);
    for (float x = b.x + 10; x < b.x + b.w; x += 120) c.rect(x, b.y + b.h * 0.49f, 70, b.h * 0.03f, kWhite);
    c.rect(b.x, b.y + b.h * 0.1f, b.w, 3, col.darker(0.3f));
    c.rect(b.x, b.y + b.h * 0.9f - 3, b.w, 3, col.darker(0.3f));
}

// --- the swimming pool --------------------------------------------------------

// A poolside: sky over a hedge, then a paved deck down to the bottom edge.
void poolside(Canvas& c, Box b, Colour deck) {
    const float hedgeTop = b.y + b.h * 0.22f, deckTop = b.y + b.h * 0.3f;
    c.rect(b.x, b.y, b.w, hedgeTop - b.y, {150, 210, 245, 255});
    c.ellipse(b.x + b.w * 0.85f, b.y + b.h * 0.08f, b.h * 0.05f, b.h * 0.05f, {255, 222, 90, 255});
    c.rect(b.x, hedgeTop, b.w, deckTop - hedgeTop, {86, 160, 80, 255});
    for (float x = b.x; x < b.x + b.w; x += b.w / 16) {
        c.ellipse(x + b.w / 32, hedgeTop, b.w / 28, b.h * 0.03f, {86, 160, 80, 255});
    }
    c.rect(b.x, deckTop, b.w, b.y + b.h - deckTop, deck);
    for (float y = deckTop + b.h * 0.07f; y < b.y + b.h; y += b.h * 0.07f)
        c.line({b.x, y}, {b.x + b.w, y}, 2, deck.darker(0.12f));
    for (float x = b.x + b.w / 12; x < b.x + b.w; x += b.w / 12)
        c.line({x, deckTop}, {x, b.y + b.h}, 2, deck.darker(0.12f));
}

// The pool's water seen from above. It reaches down to 85 % of its box
// only: the pool's floor tiles lie across the box's bottom edge, drawn after
// the water, and stay on the dry floor in front of its edge that way.
void poolWater(Canvas& c, Box b, Colour col) {
    const float edge = b.y + b.h * 0.85f;
    c.roundRect(b.x, b.y, b.w, edge - b.y, std::min(b.w, b.h) * 0.2f, col);
    c.line({b.x + b.w * 0.06f, edge - 4}, {b.x + b.w * 0.94f, edge - 4}, 3, col.lighter(0.5f));
    for (float f : {0.3f, 0.55f}) {
        const float y = b.y + (edge - b.y) * f;
        c.line({b.x + b.w * 0.2f, y}, {b.x + b.w * 0.34f, y}, 2, col.lighter(0.35f));
        c.line({b.x + b.w * 0.58f, y + 14}, {b.x + b.w * 0.72f, y + 14}, 2, col.lighter(0.35f));
    }
}

// A drain in the pool's floor, a grate in a metal ring seen from above; the
// tap stands on it, and it stays when the tap has gone.
void drain(Canvas& c, Box b, Colour col) {
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, rx = b.w / 2 - 1, ry = b.h / 2 - 1;
    c.ellipse(cx, cy, rx, ry, col.darker(0.3f));
    c.ellipse(cx, cy, rx * 0.86f, ry * 0.8f, col);
    c.ellipse(cx, cy, rx * 0.66f, ry * 0.58f, {44, 52, 58, 255});
    for (int i = -2; i <= 2; ++i) {
        const float x = cx + rx * 0.22f * i,
                    half = ry * 0.58f * std::sqrt(1 - (i * 0.22f / 0.66f) * (i * 0.22f / 0.66f));
        c.line({x, cy - half + 2}, {x, cy + half - 2}, std::max(2.0f, b.w * 0.04f), col);
    }
}

// A rim around an open middle: what lies under it shows through.
void frame(Canvas& c, Box b, Colour col) {
    const float t = std::max(4.0f, std::min(b.w, b.h) * 0.06f);
    c.rect(b.x, b.y, b.w, t, col);
    c.rect(b.x, b.y + b.h - t, b.w, t, col);
    c.rect(b.x, b.y + t, t, b.h - 2 * t, col);
    c.rect(b.x + b.w - t, b.y + t, t, b.h - 2 * t, col);
    c.line({b.x + t, b.y + t}, {b.x + b.w - t, b.y + t}, 2, col.darker(0.3f));
}

// A landing net: the handle runs to the right edge, the hoop takes the left
// part and sags to the bottom, where the catch lies.
Box netHoop(Box b) { return {b.x + b.w * 0.02f, b.y + b.h * 0.3f, b.w * 0.5f, b.h * 0.66f}; }

void net(Canvas& c, Box b, Colour col) {
    const Box h = netHoop(b);
    c.line({h.x + h.w * 0.9f, b.y + b.h * 0.45f}, {b.x + b.w - 3, b.y + b.h * 0.25f}, b.h * 0.09f, {150, 110, 70, 255});
    c.ellipse(h.x + h.w / 2, h.y + h.h / 2, h.w / 2, h.h / 2, col.withAlpha(70));
    for (float f = 0.2f; f < 1; f += 0.2f) {
        c.line({h.x + h.w * f, h.y + 4}, {h.x + h.w * f, h.y + h.h - 4}, 1.5f, col.withAlpha(150));
        c.line({h.x + 4, h.y + h.h * f}, {h.x + h.w - 4, h.y + h.h * f}, 1.5f, col.withAlpha(150));
    }
}

// The hoop's rim alone, drawn in front of what the net has caught.
void netRim(Canvas& c, Box b, Colour col) {
    const Box h = netHoop(b);
    const float cx = h.x + h.w / 2, cy = h.y + h.h / 2;
    Point last{cx + h.w / 2, cy};
    for (int i = 1; i <= 48; ++i) {
        const float a = i * kPi / 24;
        const Point p{cx + h.w / 2 * std::cos(a), cy + h.h / 2 * std::sin(a)};
        c.line(last, p, 4, col);
        last = p;
    }
}

// A zigzag crack across the box, or, given a fraction (as "0.5"), across a
// third of it centred there: the cracks that lie over one tile each.
void crack(Canvas& c, Box b, Colour col, const std::string& at) {
    float from = b.x + 3, to = b.x + b.w - 3;
    if (!at.empty()) {
        const float mid = b.x + b.w * std::strtof(at.c_str(), nullptr);
        from = mid - b.w * 0.14f;
        to = mid + b.w * 0.14f;
    }
    Point last{from, b.y + b.h / 2};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const Point p{from + (to - from) * i / steps, b.y + b.h * (i % 2 == 0 ? 0.5f : (i % 4 == 1 ? 0.2f : 0.8f))};
        c.line(last, p, std::max(2.0f, b.h * 0.1f), col);
        last = p;
    }
}

// A hammer lying flat: the head at the left end, where it strikes.
void hammer(Canvas& c, Box b, Colour col) {
    c.roundRect(b.x + b.w * 0.28f, b.y + b.h * 0.42f, b.w * 0.7f, b.h * 0.18f, b.h * 0.08f, {160, 110, 60, 255});
    outlined(c, {b.x + 2, b.y + 2, b.w * 0.3f, b.h - 4}, b.h * 0.08f, col);
}

// A chisel lying flat: the blade at the left end, the handle at the right.
void chisel(Canvas& c, Box b, Colour col) {
    c.polygon({{b.x + 2, b.y + b.h * 0.5f},
               {b.x + b.w * 0.12f, b.y + b.h * 0.3f},
               {b.x + b.w * 0.55f, b.y + b.h * 0.38f},
               {b.x + b.w * 0.55f, b.y + b.h * 0.62f},
               {b.x + b.w * 0.12f, b.y + b.h * 0.7f}},
              col);
    outlined(c, {b.x + b.w * 0.52f, b.y + b.h * 0.15f, b.w * 0.46f, b.h * 0.7f}, b.h * 0.2f, {230, 120, 40, 255});
}

// A glue gun: the body across the top, the grip down at the right and the
// nozzle at the bottom left, where the glue comes out.
void glueGun(Canvas& c, Box b, Colour col) {
    c.roundRect(b.x + b.w * 0.2f, b.y + 2, b.w * 0.78f, b.h * 0.42f, b.h * 0.12f, col);
    c.roundRect(b.x + b.w * 0.68f, b.y + b.h * 0.35f, b.w * 0.22f, b.h * 0.62f, b.w * 0.06f, col.darker(0.25f));
    c.polygon(
        {{b.x + b.w * 0.22f, b.y + b.h * 0.12f}, {b.x + b.w * 0.22f, b.y + b.h * 0.38f}, {b.x + 3, b.y + b.h - 3}},
        {200, 200, 200, 255});
}

// A long pipe lying along the top of its box, its open end at the left.
void pipe(Canvas& c, Box b, Colour col) {
    const float top = b.y + 2, h = b.h * 0.45f;
    c.rect(b.x + h * 0.4f, top, b.w - h * 0.4f, h, col);
    c.rect(b.x + h * 0.4f, top + h * 0.15f, b.w - h * 0.4f, h * 0.2f, col.lighter(0.35f));
    c.roundRect(b.x + 2, top - 1, h * 0.7f, h + 2, h * 0.15f, col.darker(0.3f));
    for (float x = b.x + b.w * 0.25f; x < b.x + b.w; x += b.w * 0.25f) c.rect(x, top, h * 0.25f, h, col.darker(0.2f));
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
        {"factory-left", [](Canvas& c, Box b, Colour col, const std::string& t) { factory(c, b, col, t, 0.8f); }},
        {"sign", [](Canvas& c, Box b, Colour col, const std::string& t) { sign(c, b, col, t); }},
        {"sign-arrow", [](Canvas& c, Box b, Colour col, const std::string& t) { signArrow(c, b, col, t); }},
        {"sky", [](Canvas& c, Box b, Colour col, const std::string&) { sky(c, b, col); }},
        {"grass", [](Canvas& c, Box b, Colour col, const std::string&) { grass(c, b, col); }},
        {"street", [](Canvas& c, Box b, Colour col, const std::string&) { street(c, b, col); }},
        {"dot", [](Canvas& c, Box b, Colour col, const std::string&) {
             // A small soft dot in the middle of a larger, empty box: the
             // box is a tool tip's reach, the dot the mark a stamp leaves.
             c.softDisc(b.x + b.w / 2, b.y + b.h / 2, std::min(b.w, b.h) * 0.16f, col);
             c.ellipse(b.x + b.w / 2, b.y + b.h / 2, std::min(b.w, b.h) * 0.1f, std::min(b.w, b.h) * 0.1f, col);
         }},
        {"room", [](Canvas& c, Box b, Colour col, const std::string&) { room(c, b, col); }},
        {"stick", [](Canvas& c, Box b, Colour col, const std::string& t) { stick(c, b, col, t); }},
        {"bed", [](Canvas& c, Box b, Colour col, const std::string& t) { bed(c, b, col, t); }},
        {"forecourt", [](Canvas& c, Box, Colour col, const std::string&) { forecourt(c, col); }},
        {"pump", [](Canvas& c, Box b, Colour col, const std::string& t) { pump(c, b, col, t); }},
        {"repair-roller", [](Canvas& c, Box b, Colour col, const std::string& t) { repairRoller(c, b, col, t); }},
        {"streaks", [](Canvas& c, Box b, Colour col, const std::string&) { streaks(c, b, col); }},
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
        {"star", [](Canvas& c, Box b, Colour col, const std::string&) { star(c, b, col); }},
        {"puff", [](Canvas& c, Box b, Colour col, const std::string&) {
             c.softDisc(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, col);
         }},
        {"ellipse", [](Canvas& c, Box b, Colour col, const std::string& t) {
             c.ellipse(b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, col);
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.3f);
         }},
        {"open-box",
         [](Canvas& c, Box b, Colour col, const std::string& t) { openBox(c, b, col, t, {0, 0.3f, 1, 1}); }},
        // The compost machine's front, the conveyor in front of its right end.
        {"open-box-left",
         [](Canvas& c, Box b, Colour col, const std::string& t) { openBox(c, b, col, t, {0, 0.3f, 0.76f, 1}); }},
        // The same front at the start of the composting line, which shows only
        // its right part, the conveyor across it higher up.
        {"open-box-corner",
         [](Canvas& c, Box b, Colour col, const std::string& t) { openBox(c, b, col, t, {0.61f, 0.79f, 0.97f, 0.965f}); }},
        {"hatch", [](Canvas& c, Box b, Colour col, const std::string& t) { hatch(c, b, col, t); }},
        {"hatch-open", [](Canvas& c, Box b, Colour col, const std::string&) { hatchOpen(c, b, col); }},
        {"scale", [](Canvas& c, Box b, Colour col, const std::string&) { weighingScale(c, b, col); }},
        {"rail", [](Canvas& c, Box b, Colour col, const std::string&) { rail(c, b, col); }},
        {"pool-water", [](Canvas& c, Box b, Colour col, const std::string&) { poolWater(c, b, col); }},
        {"drain", [](Canvas& c, Box b, Colour col, const std::string&) { drain(c, b, col); }},
        {"key", [](Canvas& c, Box b, Colour col, const std::string&) { key(c, b, col); }},
        {"canister-full", [](Canvas& c, Box b, Colour col, const std::string& t) { canisterFull(c, b, col, t); }},
        {"canister-empty", [](Canvas& c, Box b, Colour col, const std::string&) { canisterEmpty(c, b, col); }},
        {"belt", [](Canvas& c, Box b, Colour col, const std::string&) { belt(c, b, col); }},
        {"rect", [](Canvas& c, Box b, Colour col, const std::string& t) {
             c.roundRect(b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.2f, col);
             label(c, b, t, col, b.y + b.h / 2, b.h * 0.3f);
         }},
        {"poolside", [](Canvas& c, Box b, Colour col, const std::string&) { poolside(c, b, col); }},
        {"frame", [](Canvas& c, Box b, Colour col, const std::string&) { frame(c, b, col); }},
        {"net", [](Canvas& c, Box b, Colour col, const std::string&) { net(c, b, col); }},
        {"net-rim", [](Canvas& c, Box b, Colour col, const std::string&) { netRim(c, b, col); }},
        {"crack", [](Canvas& c, Box b, Colour col, const std::string& t) { crack(c, b, col, t); }},
        {"hammer", [](Canvas& c, Box b, Colour col, const std::string&) { hammer(c, b, col); }},
        {"chisel", [](Canvas& c, Box b, Colour col, const std::string&) { chisel(c, b, col); }},
        {"glue-gun", [](Canvas& c, Box b, Colour col, const std::string&) { glueGun(c, b, col); }},
        {"pipe", [](Canvas& c, Box b, Colour col, const std::string&) { pipe(c, b, col); }},
    };
    auto it = kLooks.find(look);
    if (it != kLooks.end()) {
        it->second(c, b, col, text);
        return true;
    }
    if (drawGardenLook(c, b, look, col, text)) return true;
    static const char* kLitter[] = {"bottle", "can", "paper", "bag", "leaf", "box", "cup"};
    if (std::find(std::begin(kLitter), std::end(kLitter), look) != std::end(kLitter)) {
        litter(c, b, look, col);
        return true;
    }
    const std::string front = "bin-front-";
    if (look.rfind(front, 0) == 0) {
        const std::string symbol = look.substr(front.size());
        if (symbol != "leaf" && std::find(std::begin(kLitter), std::end(kLitter), symbol) == std::end(kLitter))
            return false;
        binFrontWith(c, b, col, symbol);
        return true;
    }
    if (drawProp(c, b, look, col)) return true;
    return site(c, b, look, col, text);
}

void drawName(Canvas& c, const std::string& name) {
    if (c.width() < 48 || c.height() < 24) return;
    int size = Canvas::fitTextSize(name, 10, c.width() - 4.0f, false);
    c.text(name, c.width() / 2.0f + 0.5f, c.height() - size / 2.0f - 1.5f, size, kWhite.withAlpha(200));
    c.text(name, c.width() / 2.0f, c.height() - size / 2.0f - 2, size, kInk);
}

}  // namespace pack
