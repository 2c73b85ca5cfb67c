#include "Props.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace pack {

namespace {

constexpr double kTau = 6.283185307179586;
const Colour kInk{40, 40, 48, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kTyre{34, 34, 38, 255};

void fillRim(Canvas& c, Colour fill, Colour rim, double width) {
    cairo_t* cr = c.cairo();
    c.setColour(fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    c.setColour(rim);
    cairo_stroke(cr);
}

void stroke(Canvas& c, Colour col, double width) {
    cairo_set_line_width(c.cairo(), width);
    cairo_set_line_cap(c.cairo(), CAIRO_LINE_CAP_ROUND);
    c.setColour(col);
    cairo_stroke(c.cairo());
}

// Canvas::line in double precision, as the props' paths are laid out.
void segment(Canvas& c, double x0, double y0, double x1, double y1, Colour col, double width) {
    cairo_move_to(c.cairo(), x0, y0);
    cairo_line_to(c.cairo(), x1, y1);
    stroke(c, col, width);
}

// A handle or pole: its colour along the middle, a darker edge either side.
void pole(Canvas& c, double x0, double y0, double x1, double y1, Colour col, Colour edge, double edgeWidth,
          double width) {
    segment(c, x0, y0, x1, y1, edge, edgeWidth);
    segment(c, x0, y0, x1, y1, col, width);
}

void wheel(Canvas& c, float cx, float cy, float r) {
    c.ellipse(cx, cy, r, r, kTyre);
    c.ellipse(cx, cy, r * 0.45f, r * 0.45f, {170, 170, 176, 255});
}

// A hand pointing up, its fingertip at the top centre of the box: that is
// the point the hint shows (the hand stands below its target).
void hand(Canvas& c, Box b, Colour skin) {
    cairo_t* cr = c.cairo();
    const double w = b.w, h = b.h, x0 = b.x, y0 = b.y;
    const Colour rim = skin.darker(0.45f);
    const double line = std::max(1.5, w * 0.045);
    // The index finger.
    const double fw = w * 0.24, fx = x0 + w * 0.5 - fw / 2;
    c.roundRectPath(fx, y0 + line, fw, h * 0.62, fw / 2);
    fillRim(c, skin, rim, line);
    // The fist: palm and folded fingers, the thumb across the front.
    c.roundRectPath(x0 + w * 0.14, y0 + h * 0.42, w * 0.72, h * 0.5, w * 0.16);
    fillRim(c, skin, rim, line);
    for (int i = 0; i < 3; ++i) {
        double fy = y0 + h * (0.5 + 0.12 * i);
        cairo_move_to(cr, x0 + w * 0.62, fy);
        cairo_line_to(cr, x0 + w * 0.84, fy);
    }
    stroke(c, rim, line * 0.8);
    c.roundRectPath(x0 + w * 0.06, y0 + h * 0.5, w * 0.42, h * 0.14, h * 0.07);
    fillRim(c, skin.lighter(0.1f), rim, line);
    // The cuff.
    c.roundRectPath(x0 + w * 0.2, y0 + h * 0.88, w * 0.6, h * 0.11, h * 0.03);
    fillRim(c, {90, 140, 220, 255}, {50, 90, 160, 255}, line);
    // The fingernail.
    c.ellipse(float(fx + fw / 2), float(y0 + line + fw * 0.55), float(fw * 0.26), float(fw * 0.3), skin.lighter(0.45f));
}

// The broom as held: the finger on the handle at the anchor (0.7, 0.7 from
// the bottom left), the bristles round the tip, 140 left of and 240 below
// the finger; the rest of the box stays clear so the street shows.
void broom(Canvas& c, Box b, Colour wood) {
    cairo_t* cr = c.cairo();
    const double gx = b.x + b.w * 0.7, gy = b.y + b.h * 0.3;  // the finger
    const double tx = gx - 140, ty = gy + 240;                // the tip
    const double dx = tx - gx, dy = ty - gy, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    // The handle, from above the grip down to the bristle head.
    pole(c, gx - ux * 90, gy - uy * 90, tx - ux * 55, ty - uy * 55, wood, wood.darker(0.3f), 16, 10);
    // The grip band under the finger.
    segment(c, gx - ux * 16, gy - uy * 16, gx + ux * 16, gy + uy * 16, {200, 60, 50, 255}, 18);
    // The bristles: a fan across the handle's end, reaching past the tip.
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, std::atan2(uy, ux) - kTau / 4);
    cairo_move_to(cr, -22, -52);
    cairo_line_to(cr, 22, -52);
    cairo_line_to(cr, 40, 18);
    cairo_line_to(cr, -40, 18);
    cairo_close_path(cr);
    fillRim(c, {222, 184, 96, 255}, {150, 110, 40, 255}, 3);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 5.5, -46);
        cairo_line_to(cr, i * 10.5, 14);
    }
    stroke(c, {170, 130, 50, 255}, 2);
    c.roundRectPath(-26, -60, 52, 14, 4);
    fillRim(c, wood.darker(0.2f), wood.darker(0.5f), 2);
    cairo_restore(cr);
}

// The paint roller: held at the anchor (0.3, 0.8); its drum lies where the
// fresh paint lands, 30 right of and 100 below the anchor.
void roller(Canvas& c, Box b, Colour paint) {
    cairo_t* cr = c.cairo();
    const double ax = b.x + b.w * 0.3, ay = b.y + b.h * 0.2;
    const double dx = ax + 30, dy = ay + 100;
    // The handle grip around the anchor and the bent frame to the drum.
    c.roundRectPath(ax - 9, ay - 26, 18, 44, 8);
    fillRim(c, {60, 60, 70, 255}, {20, 20, 24, 255}, 2);
    cairo_move_to(cr, ax, ay + 18);
    cairo_line_to(cr, ax, dy - 40);
    cairo_line_to(cr, dx - 56, dy - 40);
    cairo_line_to(cr, dx - 56, dy);
    stroke(c, {120, 120, 130, 255}, 6);
    // The drum, wet with paint.
    c.roundRectPath(dx - 60, dy - 17, 120, 34, 14);
    fillRim(c, paint, paint.darker(0.3f), 3);
    c.rect(float(dx - 50), float(dy - 11), 100, 6, kWhite.withAlpha(150));
}

// The road line as the road level paints it. The picture is centred where
// the level puts the line; the stroke runs from 106 right of and 265 below
// the centre to 107 left of and 228 above it, under the roller's drum.
void roadLine(Canvas& c, Box b, Colour col, bool worn) {
    cairo_t* cr = c.cairo();
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const double x0 = cx + 106, y0 = cy + 265, x1 = cx - 107, y1 = cy - 228;
    const double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    const int dashes = 7;
    const double period = len / dashes, dash = period * 0.62;
    for (int i = 0; i < dashes; ++i) {
        double s0 = i * period + (period - dash) / 2, s1 = s0 + dash;
        if (worn && i % 3 == 1) s1 = s0 + dash * 0.4;  // worn away
        cairo_move_to(cr, x0 + ux * s0, y0 + uy * s0);
        cairo_line_to(cr, x0 + ux * s1, y0 + uy * s1);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 24);
    c.setColour(col);
    cairo_stroke(cr);
    if (worn) {
        // Cracks and grime across the old paint.
        for (int i = 0; i < dashes * 3; ++i) {
            double s = (i + 0.5) * len / (dashes * 3);
            double px = x0 + ux * s, py = y0 + uy * s;
            cairo_move_to(cr, px - uy * 12 + ux * 3, py + ux * 12 + uy * 3);
            cairo_line_to(cr, px + uy * 12 - ux * 3, py - ux * 12 - uy * 3);
        }
        cairo_set_line_width(cr, 3);
        c.setColour({95, 95, 95, 200});
        cairo_stroke(cr);
    }
}

// The street seen from above the kerb: pavement and grass at the sides,
// the carriageway running from the bottom right up to the top left along
// the line the level repaints.
void backdropRoad(Canvas& c, Colour asphalt) {
    const float w = float(c.width()), h = float(c.height());
    c.verticalGradient(0, 0, w, h, {120, 178, 96, 255}, {98, 160, 80, 255});
    // The carriageway's centre: x 451 at the top edge, 783 at the bottom edge.
    auto centre = [&](float y) { return 451 + (783 - 451) * y / h; };
    auto half = [&](float y) { return 230 + 200 * y / h; };
    const Colour kerb{200, 196, 186, 255};
    c.polygon({{centre(0) - half(0) - 40, 0},
               {centre(0) + half(0) + 40, 0},
               {centre(h) + half(h) + 40, h},
               {centre(h) - half(h) - 40, h}},
              kerb);
    c.polygon({{centre(0) - half(0), 0}, {centre(0) + half(0), 0}, {centre(h) + half(h), h}, {centre(h) - half(h), h}},
              asphalt);
    // Grime on the asphalt.
    for (int i = 0; i < 26; ++i) {
        float y = std::fmod(i * 211.0f, h), x = centre(y) + std::fmod(i * 137.0f, 2 * half(y)) - half(y);
        c.ellipse(x, y, 26 + (i % 4) * 8, 10 + (i % 3) * 4, asphalt.darker(0.12f).withAlpha(150));
    }
    // Paving slabs on the pavement strips.
    for (float y = 20; y < h; y += 48) {
        c.line({centre(y) - half(y) - 40, y}, {centre(y) - half(y) - 2, y}, 2, kerb.darker(0.15f));
        c.line({centre(y) + half(y) + 2, y}, {centre(y) + half(y) + 40, y}, 2, kerb.darker(0.15f));
    }
}

// A car from the side, facing left; wheels drawn only for a parked car
// (the air level's cars turn wheels of their own).
void car(Canvas& c, Box b, Colour body, bool wheels) {
    cairo_t* cr = c.cairo();
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    const double base = wheels ? h * 0.78 : h * 0.92;
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.02, y + base);
    cairo_line_to(cr, x + w * 0.02, y + h * 0.5);
    cairo_curve_to(cr, x + w * 0.04, y + h * 0.4, x + w * 0.15, y + h * 0.38, x + w * 0.24, y + h * 0.36);
    cairo_line_to(cr, x + w * 0.34, y + h * 0.06);
    cairo_line_to(cr, x + w * 0.74, y + h * 0.06);
    cairo_line_to(cr, x + w * 0.86, y + h * 0.36);
    cairo_curve_to(cr, x + w * 0.95, y + h * 0.38, x + w * 0.98, y + h * 0.45, x + w * 0.98, y + h * 0.55);
    cairo_line_to(cr, x + w * 0.98, y + base);
    cairo_close_path(cr);
    fillRim(c, body, body.darker(0.4f), std::max(2.0, h * 0.04));
    // Windows.
    const Colour glass{170, 215, 240, 255};
    c.polygon({{float(x + w * 0.29), float(y + h * 0.36)},
               {float(x + w * 0.37), float(y + h * 0.13)},
               {float(x + w * 0.52), float(y + h * 0.13)},
               {float(x + w * 0.52), float(y + h * 0.36)}},
              glass);
    c.polygon({{float(x + w * 0.56), float(y + h * 0.36)},
               {float(x + w * 0.56), float(y + h * 0.13)},
               {float(x + w * 0.71), float(y + h * 0.13)},
               {float(x + w * 0.8), float(y + h * 0.36)}},
              glass);
    c.rect(float(x + w * 0.02), float(y + h * 0.46), float(w * 0.05), float(h * 0.08), {255, 230, 120, 255});
    c.rect(float(x + w * 0.93), float(y + h * 0.46), float(w * 0.05), float(h * 0.08), {220, 50, 40, 255});
    if (wheels) {
        wheel(c, float(x + w * 0.22), float(y + h * 0.8), float(h * 0.18));
        wheel(c, float(x + w * 0.78), float(y + h * 0.8), float(h * 0.18));
    }
}

// A tipper truck from the side: the bed on the left, a narrow cab at the
// right end, so that it dumps to the left and the bed's side wall (a picture
// of its own, over the load) hides no part of the cab; `open` raises the bed.
void truck(Canvas& c, Box b, Colour col, bool open) {
    cairo_t* cr = c.cairo();
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    // The chassis and the cab.
    c.rect(float(x + w * 0.04), float(y + h * 0.72), float(w * 0.92), float(h * 0.08), {70, 70, 76, 255});
    c.roundRectPath(x + w * 0.85, y + h * 0.34, w * 0.14, h * 0.42, w * 0.03);
    fillRim(c, col.darker(0.15f), col.darker(0.5f), 3);
    c.rect(float(x + w * 0.88), float(y + h * 0.4), float(w * 0.08), float(h * 0.13), {170, 215, 240, 255});
    // The bed.
    cairo_save(cr);
    if (open) {
        cairo_translate(cr, x + w * 0.84, y + h * 0.72);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -(x + w * 0.84), -(y + h * 0.72));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.04, y + h * 0.2);
    cairo_line_to(cr, x + w * 0.84, y + h * 0.2);
    cairo_line_to(cr, x + w * 0.84, y + h * 0.72);
    cairo_line_to(cr, x + w * 0.1, y + h * 0.72);
    cairo_close_path(cr);
    fillRim(c, col.darker(0.35f), col.darker(0.55f), 3);
    cairo_restore(cr);
    wheel(c, float(x + w * 0.2), float(y + h * 0.82), float(h * 0.13));
    wheel(c, float(x + w * 0.84), float(y + h * 0.82), float(h * 0.13));
}

// The side wall of a truck's bed, drawn over the load it carries.
void truckSide(Canvas& c, Box b, Colour col) {
    c.roundRectPath(b.x + 2, b.y + 2, b.w - 4, b.h - 4, std::min(b.w, b.h) * 0.08);
    fillRim(c, col, col.darker(0.45f), 3);
    for (int i = 1; i < 5; ++i) {
        float x = b.x + b.w * i / 5.0f;
        c.line({x, b.y + b.h * 0.12f}, {x, b.y + b.h * 0.88f}, 4, col.darker(0.25f));
    }
}

// The landing net as held. The back: the pole from the finger (anchor
// 0.9, 0.9) to the hoop and the mesh bag behind the catch, faint so the
// water and the wastes show through. The hoop's centre lies 183 left of and
// 53 below the finger, as the net's front.
void netBack(Canvas& c, Box b, Colour wood) {
    cairo_t* cr = c.cairo();
    const double fx = b.x + b.w * 0.9, fy = b.y + b.h * 0.1;
    const double hx = fx - 183, hy = fy + 53;
    cairo_save(cr);
    cairo_translate(cr, hx, hy + 24);
    cairo_scale(cr, 90, 56);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau / 2);
    cairo_restore(cr);
    c.setColour({250, 250, 245, 60});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    c.setColour({240, 240, 230, 170});
    cairo_stroke(cr);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, hx + i * 19, hy + 24);
        cairo_line_to(cr, hx + i * 10, hy + 24 + 50 * std::sqrt(1 - (i / 4.6) * (i / 4.6)));
    }
    stroke(c, {240, 240, 230, 140}, 1.5);
    pole(c, fx + 14, fy - 8, hx + 92, hy + 24, wood, wood.darker(0.35f), 12, 7);
}

// The net's front: the hoop's near rim and a light mesh, drawn over the catch.
void netFront(Canvas& c, Box b, Colour rim) {
    cairo_t* cr = c.cairo();
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, b.w / 2 - 4, b.h / 2 - 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    c.setColour({255, 255, 255, 30});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    c.setColour(rim);
    cairo_stroke(cr);
    for (int i = 1; i < 6; ++i) {
        double x = b.x + b.w * i / 6.0;
        cairo_move_to(cr, x, cy - b.h * 0.3);
        cairo_line_to(cr, x, cy + b.h * 0.3);
    }
    stroke(c, kWhite.withAlpha(90), 1.5);
}

// The watering can as held: the finger on the handle at the anchor (0.9,
// 0.5), the spout reaching out to the left, a rose at its end.
void wateringCan(Canvas& c, Box b, Colour col) {
    cairo_t* cr = c.cairo();
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    // The spout.
    pole(c, x + w * 0.46, y + h * 0.62, x + w * 0.1, y + h * 0.3, col, col.darker(0.3f), h * 0.14, h * 0.08);
    c.roundRectPath(x + w * 0.01, y + h * 0.16, w * 0.12, h * 0.26, w * 0.03);
    fillRim(c, col.lighter(0.2f), col.darker(0.4f), 2);
    // The body and the handle.
    c.roundRectPath(x + w * 0.42, y + h * 0.36, w * 0.4, h * 0.56, w * 0.06);
    fillRim(c, col, col.darker(0.4f), 3);
    cairo_new_path(cr);
    cairo_arc(cr, x + w * 0.78, y + h * 0.5, h * 0.3, -kTau / 4, kTau / 4);
    stroke(c, col.darker(0.3f), h * 0.09);
    c.rect(float(x + w * 0.46), float(y + h * 0.5), float(w * 0.32), float(h * 0.08), kWhite.withAlpha(120));
}

// Water falling from the can's spout at the upper right corner to where it
// waters at the lower left, spreading as it falls; frames move the drops on.
void waterStream(Canvas& c, Box b, Colour col, int frame) {
    for (int i = 0; i < 22; ++i) {
        float t = std::fmod(i / 22.0f + frame * 0.017f, 1.0f);
        float spread = (std::fmod(i * 0.618f, 1.0f) - 0.5f) * (0.1f + 0.5f * t);
        float x = b.x + b.w * (0.92f - 0.78f * t + spread * 0.6f);
        float y = b.y + b.h * (0.06f + 0.86f * t - spread * 0.4f);
        float r = b.w * (0.025f + 0.025f * t);
        c.ellipse(x, y, r, r * 1.4f, col);
    }
}

// A shovel as held: the grip under the finger at the anchor (0.6, 0.8 from
// the bottom left), the blade 50 left of and 180 below it, where it digs.
void shovel(Canvas& c, Box b, Colour wood) {
    cairo_t* cr = c.cairo();
    const double gx = b.x + b.w * 0.6, gy = b.y + b.h * 0.2;
    const double bx = gx - 50, by = gy + 180;
    pole(c, gx + 8, gy - 40, bx, by - 30, wood, wood.darker(0.3f), 12, 7);
    segment(c, gx - 4, gy - 46, gx + 20, gy - 34, wood.darker(0.4f), 10);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, std::atan2(by - 30 - (gy - 40), bx - (gx + 8)) - kTau / 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -26, -34);
    cairo_line_to(cr, 26, -34);
    cairo_line_to(cr, 22, 20);
    cairo_line_to(cr, 0, 36);
    cairo_line_to(cr, -22, 20);
    cairo_close_path(cr);
    fillRim(c, {170, 176, 184, 255}, {90, 96, 104, 255}, 2);
    cairo_restore(cr);
}

// A paint cart's half: a trolley tray with a paint tin (front) or the cart's
// back wall with its wheels.
void paintCart(Canvas& c, Box b, Colour col, bool front) {
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    if (front) {
        c.roundRectPath(x + w * 0.06, y + h * 0.36, w * 0.88, h * 0.4, 6);
        fillRim(c, col, col.darker(0.4f), 3);
        c.roundRectPath(x + w * 0.56, y + h * 0.08, w * 0.3, h * 0.34, 4);
        fillRim(c, {230, 230, 235, 255}, {120, 120, 130, 255}, 2);
        c.rect(float(x + w * 0.56), float(y + h * 0.08), float(w * 0.3), float(h * 0.09), kWhite);
    } else {
        c.roundRectPath(x + w * 0.04, y + h * 0.2, w * 0.92, h * 0.5, 8);
        fillRim(c, col.darker(0.15f), col.darker(0.45f), 3);
        segment(c, x + w * 0.9, y + h * 0.2, x + w * 0.98, y + h * 0.02, {90, 90, 96, 255}, 6);
    }
    wheel(c, float(x + w * 0.2), float(y + h * 0.84), float(h * 0.14));
    wheel(c, float(x + w * 0.8), float(y + h * 0.84), float(h * 0.14));
}

// A tin of tar: a black can with a pouring lip.
void tarCan(Canvas& c, Box b, Colour col) {
    cairo_t* cr = c.cairo();
    c.roundRectPath(b.x + b.w * 0.16, b.y + b.h * 0.2, b.w * 0.68, b.h * 0.74, b.w * 0.08);
    fillRim(c, col, col.lighter(0.35f), 3);
    c.ellipse(b.x + b.w * 0.5f, b.y + b.h * 0.2f, b.w * 0.34f, b.h * 0.07f, col.lighter(0.25f));
    c.rect(b.x + b.w * 0.16f, b.y + b.h * 0.46f, b.w * 0.68f, b.h * 0.2f, {250, 200, 40, 255});
    cairo_new_path(cr);
    cairo_arc(cr, b.x + b.w * 0.5, b.y + b.h * 0.2, b.w * 0.3, kTau / 2, kTau);
    stroke(c, {120, 120, 128, 255}, 3);
}

// A spray can: cylinder, cap and nozzle at the top.
void sprayCan(Canvas& c, Box b, Colour col, bool pressed) {
    c.roundRectPath(b.x + b.w * 0.2, b.y + b.h * 0.26, b.w * 0.6, b.h * 0.7, b.w * 0.12);
    fillRim(c, col, col.darker(0.4f), 2);
    c.rect(b.x + b.w * 0.2f, b.y + b.h * 0.48f, b.w * 0.6f, b.h * 0.18f, kWhite.withAlpha(220));
    c.roundRectPath(b.x + b.w * 0.32, b.y + b.h * (pressed ? 0.14 : 0.1), b.w * 0.36, b.h * 0.16, 4);
    fillRim(c, {230, 230, 235, 255}, {120, 120, 130, 255}, 2);
    c.rect(b.x + b.w * 0.5f, b.y + b.h * (pressed ? 0.16f : 0.12f), b.w * 0.3f, b.h * 0.04f, kInk);
}

// A plant at growth stage `stage` (1 a seed mound, 6 grown): a mound of soil,
// a stem that grows taller and leaves that come one pair a stage.
void sprout(Canvas& c, Box b, Colour leaf, int stage) {
    cairo_t* cr = c.cairo();
    const double ground = b.y + b.h * 0.86, cx = b.x + b.w / 2;
    c.ellipse(float(cx), float(ground), b.w * 0.44f, b.h * 0.12f, {109, 76, 65, 255});
    if (stage <= 1) {
        c.ellipse(float(cx), float(ground - b.h * 0.06), b.w * 0.08f, b.h * 0.05f, {150, 200, 80, 255});
        return;
    }
    const double top = ground - b.h * 0.14 * stage;
    segment(c, cx, ground, cx, top, leaf.darker(0.3f), std::max(2.0, b.w * 0.06));
    for (int i = 1; i < stage; ++i) {
        const double y = ground - (ground - top) * i / stage;
        const double size = b.w * (0.16 + 0.03 * i);
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, cx + side * size * 0.55, y);
            cairo_rotate(cr, side * -0.5);
            cairo_scale(cr, size * 0.6, size * 0.28);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            cairo_restore(cr);
            c.setColour(leaf);
            cairo_fill(cr);
        }
    }
    c.ellipse(float(cx), float(top), b.w * 0.09f, b.w * 0.09f, leaf.lighter(0.2f));
}

}  // namespace

bool drawProp(Canvas& c, Box b, const std::string& look, Colour col) {
    using Draw = std::function<void(Canvas&, Box, Colour)>;
    static const std::map<std::string, Draw> kProps = {
        {"hand", [](Canvas& c, Box b, Colour col) { hand(c, b, col); }},
        {"broom", [](Canvas& c, Box b, Colour col) { broom(c, b, col); }},
        {"roller", [](Canvas& c, Box b, Colour col) { roller(c, b, col); }},
        {"road-line", [](Canvas& c, Box b, Colour col) { roadLine(c, b, col, false); }},
        {"road-line-worn", [](Canvas& c, Box b, Colour col) { roadLine(c, b, col, true); }},
        {"backdrop-road", [](Canvas& c, Box, Colour col) { backdropRoad(c, col); }},
        {"car", [](Canvas& c, Box b, Colour col) { car(c, b, col, false); }},
        {"car-parked", [](Canvas& c, Box b, Colour col) { car(c, b, col, true); }},
        {"truck", [](Canvas& c, Box b, Colour col) { truck(c, b, col, false); }},
        {"truck-open", [](Canvas& c, Box b, Colour col) { truck(c, b, col, true); }},
        {"truck-side", [](Canvas& c, Box b, Colour col) { truckSide(c, b, col); }},
        {"net-back", [](Canvas& c, Box b, Colour col) { netBack(c, b, col); }},
        {"net-front", [](Canvas& c, Box b, Colour col) { netFront(c, b, col); }},
        {"watering-can", [](Canvas& c, Box b, Colour col) { wateringCan(c, b, col); }},
        {"shovel", [](Canvas& c, Box b, Colour col) { shovel(c, b, col); }},
        {"paint-cart", [](Canvas& c, Box b, Colour col) { paintCart(c, b, col, false); }},
        {"paint-cart-front", [](Canvas& c, Box b, Colour col) { paintCart(c, b, col, true); }},
        {"tar-can", [](Canvas& c, Box b, Colour col) { tarCan(c, b, col); }},
        {"spray-can", [](Canvas& c, Box b, Colour col) { sprayCan(c, b, col, false); }},
        {"spray-can-pressed", [](Canvas& c, Box b, Colour col) { sprayCan(c, b, col, true); }},
    };
    auto it = kProps.find(look);
    if (it != kProps.end()) {
        it->second(c, b, col);
        return true;
    }
    // "sprout-N": a plant at growth stage N.
    const std::string plant = "sprout-";
    if (look.rfind(plant, 0) == 0 && look.size() > plant.size()) {
        sprout(c, b, col, std::atoi(look.c_str() + plant.size()));
        return true;
    }
    // "water-stream-N": frame N of the falling water.
    const std::string stream = "water-stream-";
    if (look.rfind(stream, 0) == 0 && look.size() > stream.size()) {
        waterStream(c, b, col, std::atoi(look.c_str() + stream.size()));
        return true;
    }
    return false;
}

}  // namespace pack
