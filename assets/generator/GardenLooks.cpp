/*
 * Draws the playground pictures by name: a lookup table maps each look to a small painter, with
 * variants such as muddy or broken passed as flags or numbers. The painters place their shapes by
 * fractions of the target box, mostly through Frac, and paint from back to front, so later shapes
 * hide the joints and ends of earlier ones. Reordering calls therefore changes the picture. They
 * keep no state between calls; everything goes straight to the Canvas they are given.
 */
#include "GardenLooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace pack {

namespace {

const Colour kMetal{150, 156, 166, 255};
// Not fully opaque, so the colour of the thing under the mud still shows through.
const Colour kMud{110, 80, 50, 200};
const Colour kWhite{255, 255, 255, 255};
const Colour kInk{40, 40, 48, 255};

// Fractions of the box, so one look serves the garden's small picture and
// the close-up alike.
struct Frac {
    Box b;
    float x(float f) const { return b.x + b.w * f; }
    float y(float f) const { return b.y + b.h * f; }
    Point p(float fx, float fy) const { return {x(fx), y(fy)}; }
    // Sizes follow the shorter side, so equal radii give circles in a box of any shape, while x
    // and y stretch with it. In a 200 by 100 box at (10, 20), x(0.5) is 110, y(0.5) is 70 and
    // s(0.1) is 10.
    float s(float f) const { return std::min(b.w, b.h) * f; }
};

// Each spot is two overlapping ellipses, the smaller one shifted right and down, which gives an
// uneven blot. The positions are fractions of the same box the thing was drawn in, so this has to
// run after its painter's other shapes.
void mudSpots(Canvas& c, const Frac& f, std::initializer_list<std::pair<float, float>> at) {
    for (auto [fx, fy] : at) {
        c.ellipse(f.x(fx), f.y(fy), f.s(0.07f), f.s(0.045f), kMud);
        c.ellipse(f.x(fx + 0.03f), f.y(fy + 0.02f), f.s(0.04f), f.s(0.03f), kMud);
    }
}

// Sky over a lawn, a line of trees at the horizon and a sandy path.
void park(Canvas& c, Box b, Colour sky) {
    Frac f{b};
    const float horizon = 0.36f;
    // One-pixel rows, each lighter than the one above. With the box at y 0 and 300 high the
    // horizon is at 108: rows 0 to 108 are drawn and the lightening grows from 0 to 0.5. The lawn,
    // painted later, covers the last row.
    for (int y = 0; y < static_cast<int>(f.y(horizon)) + 1; ++y) {
        c.rect(b.x, static_cast<float>(y), b.w, 1, sky.lighter(0.5f * y / f.y(horizon)));
    }
    c.ellipse(f.x(0.88f), f.y(0.1f), f.s(0.06f), f.s(0.06f), {255, 220, 80, 255});
    // The third number scales the radii of both ellipses of a cloud, but not the distance between
    // them.
    for (auto [fx, fy, r] : {std::tuple{0.18f, 0.1f, 1.0f}, std::tuple{0.52f, 0.16f, 0.8f}}) {
        c.ellipse(f.x(fx), f.y(fy), f.s(0.09f * r), f.s(0.035f * r), kWhite.withAlpha(230));
        c.ellipse(f.x(fx + 0.04f), f.y(fy - 0.02f), f.s(0.07f * r), f.s(0.045f * r), kWhite.withAlpha(230));
    }
    const Colour lawn{118, 186, 86, 255};
    c.rect(b.x, f.y(horizon), b.w, b.h * (1 - horizon), lawn);
    // Fourteen crowns from the left edge (0) to the right edge (13/13). The remainders by 3 and 2
    // vary width, height and shade, so the pattern repeats only after six trees.
    for (int i = 0; i < 14; ++i) {
        const float fx = i / 13.0f;
        c.ellipse(f.x(fx), f.y(horizon - 0.01f), f.s(0.07f + 0.02f * (i % 3)), f.s(0.06f + 0.015f * (i % 2)),
                  Colour{56, 130, 62, 255}.darker(0.1f * (i % 2)));
    }
    // Comes after the trees: in a box at least as wide as it is high their crowns reach 0.05 or
    // more below the horizon, and this strip crosses them.
    c.rect(b.x, f.y(horizon + 0.02f), b.w, b.h * 0.02f, lawn.darker(0.15f));
    const Colour sand{226, 204, 150, 255};
    c.polygon({f.p(0.42f, horizon + 0.03f), f.p(0.5f, horizon + 0.03f), f.p(0.66f, 1), f.p(0.36f, 1)}, sand);
    const Colour petals[3] = {{240, 80, 120, 255}, {250, 220, 60, 255}, {250, 250, 250, 255}};
    for (int i = 0; i < 24; ++i) {
        // The remainders scatter the flowers without random numbers, so each run gives the same
        // picture. For i = 3, fx is 1.167 - 1 = 0.167, and fy is 0.42 + (0.831 - 0.56) = 0.691.
        // The range of the second remainder keeps fy below 0.98, clear of the bottom edge.
        const float fx = std::fmod(i * 0.389f, 1.0f), fy = horizon + 0.06f + std::fmod(i * 0.277f, 1 - horizon - 0.08f);
        c.ellipse(f.x(fx), f.y(fy), f.s(0.006f), f.s(0.006f), petals[i % 3]);
    }
}

// A spring rider: a broad body (its flank the close-up's whole middle, where
// the water and the foam go), the head and neck up at the right, the tail at
// the left, a seat, handles, and the spring on its base below.
void horse(Canvas& c, Box b, Colour body, bool muddy) {
    Frac f{b};
    c.ellipse(f.x(0.5f), f.y(0.95f), b.w * 0.3f, b.h * 0.05f, kMetal.darker(0.3f));
    // Six slanted strokes from 0.7 to 0.9 stand for the coils; the body painted later ends at
    // 0.69, just above them.
    for (int i = 0; i < 6; ++i) {
        const float y = 0.7f + i * 0.04f;
        c.line(f.p(0.42f, y), f.p(0.58f, y + 0.02f), f.s(0.025f), kMetal);
    }
    // The legs start at 0.6, behind the body, so only their part below 0.69 stays visible.
    for (float fx : {0.24f, 0.36f, 0.62f, 0.74f}) {
        c.roundRect(f.x(fx), f.y(0.6f), b.w * 0.05f, b.h * 0.16f, f.s(0.02f), body.darker(0.15f));
    }
    c.polygon({f.p(0.17f, 0.2f), f.p(0.04f, 0.3f), f.p(0.06f, 0.48f), f.p(0.18f, 0.36f)}, body.darker(0.4f));
    c.polygon({f.p(0.7f, 0.3f), f.p(0.8f, 0.04f), f.p(0.9f, 0.06f), f.p(0.84f, 0.36f)}, body);
    c.roundRect(f.x(0.78f), f.y(0.02f), b.w * 0.2f, b.h * 0.14f, f.s(0.05f), body);
    c.polygon({f.p(0.79f, 0.02f), f.p(0.83f, -0.03f), f.p(0.86f, 0.04f)}, body.darker(0.2f));
    c.polygon({f.p(0.74f, 0.08f), f.p(0.79f, 0.0f), f.p(0.8f, 0.32f), f.p(0.72f, 0.34f)}, body.darker(0.4f));
    c.ellipse(f.x(0.86f), f.y(0.07f), f.s(0.016f), f.s(0.016f), kInk);
    // The darker shape is 0.01 larger on each side than the one painted over it, which leaves an
    // outline. The pair also covers the lower end of the neck and the root of the tail.
    c.roundRect(f.x(0.16f), f.y(0.11f), b.w * 0.65f, b.h * 0.58f, f.s(0.12f), body.darker(0.25f));
    c.roundRect(f.x(0.17f), f.y(0.12f), b.w * 0.63f, b.h * 0.56f, f.s(0.11f), body);
    c.roundRect(f.x(0.36f), f.y(0.09f), b.w * 0.22f, b.h * 0.08f, f.s(0.03f), {200, 50, 50, 255});
    c.line(f.p(0.66f, 0.05f), f.p(0.66f, 0.14f), f.s(0.02f), kMetal.darker(0.2f));
    c.line(f.p(0.62f, 0.05f), f.p(0.7f, 0.05f), f.s(0.025f), kInk);
    // The first four spots lie on the flank, the last one on the head.
    if (muddy) mudSpots(c, f, {{0.3f, 0.3f}, {0.55f, 0.45f}, {0.7f, 0.25f}, {0.25f, 0.55f}, {0.85f, 0.1f}});
}

// A slide from the side: the ladder at the left up to the platform, the
// chute running down to the right and curving out at the bottom.
void slide(Canvas& c, Box b, Colour chute, bool muddy) {
    Frac f{b};
    // Both rails lean 0.02 to the left towards the ground.
    for (float fx : {0.08f, 0.22f}) c.line(f.p(fx, 0.1f), f.p(fx - 0.02f, 0.98f), f.s(0.03f), kMetal.darker(0.2f));
    // Seven rungs, from 0.22 down to 0.88.
    for (int i = 0; i < 7; ++i) {
        const float y = 0.22f + i * 0.11f;
        c.line(f.p(0.08f, y), f.p(0.21f, y), f.s(0.02f), kMetal);
    }
    c.rect(f.x(0.06f), f.y(0.1f), b.w * 0.4f, b.h * 0.05f, kMetal.darker(0.35f));
    c.line(f.p(0.44f, 0.15f), f.p(0.44f, 0.98f), f.s(0.025f), kMetal.darker(0.2f));
    c.line(f.p(0.92f, 0.86f), f.p(0.92f, 0.98f), f.s(0.025f), kMetal.darker(0.2f));
    // The chute's outer shape, painted darker; the slightly smaller polygon after it leaves a rim.
    // Change the points of both together, or the rim becomes uneven.
    const std::vector<Point> band{f.p(0.3f, 0.08f), f.p(0.5f, 0.08f), f.p(0.95f, 0.72f), f.p(0.98f, 0.9f),
                                  f.p(0.78f, 0.9f), f.p(0.74f, 0.8f), f.p(0.28f, 0.16f)};
    c.polygon(band, chute.darker(0.25f));
    c.polygon({f.p(0.33f, 0.1f), f.p(0.48f, 0.1f), f.p(0.93f, 0.74f), f.p(0.95f, 0.87f), f.p(0.8f, 0.87f),
               f.p(0.76f, 0.78f), f.p(0.32f, 0.15f)},
              chute);
    c.line(f.p(0.36f, 0.12f), f.p(0.86f, 0.82f), f.s(0.015f), chute.lighter(0.4f));
    // The last spot is on the ladder, the others along the chute.
    if (muddy) mudSpots(c, f, {{0.45f, 0.3f}, {0.62f, 0.5f}, {0.8f, 0.75f}, {0.14f, 0.5f}});
}

// A swing frame: two A-legs under a top bar, two chains and a red seat.
void swing(Canvas& c, Box b, Colour frame, bool muddy) {
    Frac f{b};
    const float t = f.s(0.045f);
    // All four legs start at 0.14, inside the bar's height of 0.1 to 0.18, so the bar painted
    // after them hides their round ends.
    c.line(f.p(0.2f, 0.14f), f.p(0.06f, 0.98f), t, frame.darker(0.15f));
    c.line(f.p(0.2f, 0.14f), f.p(0.32f, 0.98f), t, frame.darker(0.15f));
    c.line(f.p(0.8f, 0.14f), f.p(0.68f, 0.98f), t, frame.darker(0.15f));
    c.line(f.p(0.8f, 0.14f), f.p(0.94f, 0.98f), t, frame.darker(0.15f));
    c.roundRect(f.x(0.06f), f.y(0.1f), b.w * 0.88f, b.h * 0.08f, f.s(0.03f), frame);
    // The chains run down to 0.72, and the seat, from 0.7 to 0.76, is painted over their ends.
    for (float fx : {0.42f, 0.58f}) c.line(f.p(fx, 0.18f), f.p(fx, 0.72f), f.s(0.012f), kMetal.darker(0.3f));
    c.roundRect(f.x(0.36f), f.y(0.7f), b.w * 0.28f, b.h * 0.06f, f.s(0.02f), {210, 60, 50, 255});
    if (muddy) mudSpots(c, f, {{0.75f, 0.14f}, {0.17f, 0.4f}, {0.8f, 0.55f}, {0.5f, 0.72f}});
}

// A park bench: its frame (two side supports on legs, with arms) and, but
// for the close-up that waits for new planks, two back planks and a seat.
void bench(Canvas& c, Box b, Colour wood, bool planks, bool broken) {
    Frac f{b};
    const Colour iron{70, 74, 84, 255};
    for (float fx : {0.12f, 0.84f}) {
        c.roundRect(f.x(fx), f.y(0.06f), b.w * 0.05f, b.h * 0.9f, f.s(0.015f), iron);
        c.rect(f.x(fx - 0.03f), f.y(0.62f), b.w * 0.11f, b.h * 0.04f, iron);
    }
    for (float fx : {0.1f, 0.86f}) c.roundRect(f.x(fx - 0.02f), f.y(0.46f), b.w * 0.08f, b.h * 0.04f, f.s(0.01f), iron);
    // Without planks, dashed lines are drawn instead: dashes 0.03 wide at steps of 0.06, so gaps
    // equal dashes. The return comes before broken is looked at, so that flag has no effect here.
    if (!planks) {
        for (float fy : {0.16f, 0.39f, 0.52f}) {
            for (float fx = 0.2f; fx < 0.82f; fx += 0.06f) {
                c.rect(f.x(fx), f.y(fy), b.w * 0.03f, b.h * 0.006f, iron.lighter(0.5f));
            }
        }
        return;
    }
    // Top edges of the two back planks and, last, the seat.
    const float rows[3] = {0.12f, 0.3f, 0.54f};
    for (int i = 0; i < 3; ++i) {
        const float fy = rows[i];
        // The middle plank of a broken bench is only a stump ending at 0.45, and the rest of its
        // row stays open. The other two planks are kept but darkened.
        if (broken && i == 1) {
            c.polygon({f.p(0.08f, fy), f.p(0.45f, fy + 0.03f), f.p(0.44f, fy + 0.13f), f.p(0.08f, fy + 0.12f)},
                      wood.darker(0.35f));
            continue;
        }
        c.roundRect(f.x(0.06f), f.y(fy), b.w * 0.88f, b.h * 0.13f, f.s(0.03f), broken ? wood.darker(0.3f) : wood);
    }
    // The crack spans the seat's full height, 0.54 to 0.54 + 0.13 = 0.67.
    if (broken) c.line(f.p(0.6f, 0.54f), f.p(0.7f, 0.67f), f.s(0.03f), kInk);
}

void bubble(Canvas& c, Box b, Colour col) {
    // One pixel less than half the shorter side keeps the rim inside the box.
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) / 2 - 1;
    c.ellipse(cx, cy, r, r, col.darker(0.2f));
    // Drawn at a third of the colour's alpha (255 gives 85), so the darker disc below shows
    // through and the full shade remains only as a ring.
    c.ellipse(cx, cy, r * 0.86f, r * 0.86f, col.withAlpha(static_cast<uint8_t>(col.a / 3)));
    c.ellipse(cx - r * 0.35f, cy - r * 0.35f, r * 0.22f, r * 0.16f, kWhite);
}

void drop(Canvas& c, Box b, Colour col) {
    Frac f{b};
    c.ellipse(f.x(0.5f), f.y(0.66f), b.w * 0.42f, b.h * 0.32f, col);
    // The triangle's base at 0.62 lies just above the ellipse's centre and is nearly as wide as
    // the ellipse there, so the two outlines meet without a step.
    c.polygon({f.p(0.5f, 0.02f), f.p(0.9f, 0.62f), f.p(0.1f, 0.62f)}, col);
    c.ellipse(f.x(0.36f), f.y(0.62f), b.w * 0.1f, b.h * 0.1f, kWhite.withAlpha(200));
}

// A new plank; nailed, with its two nail heads near the ends where the
// bench's side supports are.
void plank(Canvas& c, Box b, Colour wood, bool nailed) {
    Frac f{b};
    c.roundRect(b.x, b.y, b.w, b.h, f.s(0.2f), wood.darker(0.3f));
    // The rim is a fixed 2 pixels here, not a fraction of the box.
    c.roundRect(b.x + 2, b.y + 2, b.w - 4, b.h - 4, f.s(0.18f), wood);
    for (float fy : {0.35f, 0.65f}) c.line(f.p(0.05f, fy), f.p(0.95f, fy + 0.05f), f.s(0.04f), wood.darker(0.18f));
    if (!nailed) return;
    for (float fx : {0.09f, 0.94f}) {
        c.ellipse(f.x(fx), f.y(0.5f), f.s(0.16f), f.s(0.16f), kMetal.darker(0.4f));
        c.ellipse(f.x(fx), f.y(0.5f), f.s(0.1f), f.s(0.1f), kMetal);
    }
}

// A nail standing, half driven and driven in: the three frames the hammer
// shows, all in the same box.
void nail(Canvas& c, Box b, Colour col, float out) {
    Frac f{b};
    // The point stays at 0.98 and only the head moves: out 1 puts its top at 0.08, 0.5 at 0.53 and
    // 0.12 at 0.872. That is why the frames can replace each other in the same box.
    const float bottom = 0.98f, top = bottom - 0.9f * out;
    c.polygon({f.p(0.42f, top + 0.1f), f.p(0.58f, top + 0.1f), f.p(0.56f, bottom - 0.08f), f.p(0.5f, bottom),
               f.p(0.44f, bottom - 0.08f)},
              col);
    c.roundRect(f.x(0.1f), f.y(top), b.w * 0.8f, b.h * 0.1f, f.s(0.08f), col.darker(0.3f));
}

// A trigger spray bottle, its nozzle at the top.
void sprayer(Canvas& c, Box b, Colour col) {
    Frac f{b};
    c.roundRect(f.x(0.15f), f.y(0.35f), b.w * 0.7f, b.h * 0.63f, f.s(0.25f), col.withAlpha(220));
    c.rect(f.x(0.15f), f.y(0.55f), b.w * 0.7f, b.h * 0.14f, kWhite.withAlpha(220));
    // The neck ends at 0.36, a little inside the body that starts at 0.35, so no gap shows between
    // them.
    c.rect(f.x(0.35f), f.y(0.18f), b.w * 0.3f, b.h * 0.18f, kMetal.darker(0.2f));
    c.polygon({f.p(0.2f, 0.02f), f.p(0.7f, 0.02f), f.p(0.7f, 0.18f), f.p(0.3f, 0.18f)}, {230, 80, 60, 255});
    c.line(f.p(0.62f, 0.18f), f.p(0.8f, 0.32f), f.s(0.08f), {230, 80, 60, 255});
}

// A dustpan, the pan at the left and its handle to the right.
void dustpan(Canvas& c, Box b, Colour col) {
    Frac f{b};
    c.polygon({f.p(0.02f, 0.15f), f.p(0.6f, 0.3f), f.p(0.6f, 0.95f), f.p(0.02f, 0.98f)}, col.darker(0.3f));
    c.polygon({f.p(0.06f, 0.22f), f.p(0.56f, 0.35f), f.p(0.56f, 0.9f), f.p(0.06f, 0.93f)}, col);
    // Starts at 0.58, over the pan's right edge at 0.6, and is painted last so that the two join.
    c.roundRect(f.x(0.58f), f.y(0.52f), b.w * 0.4f, b.h * 0.16f, f.s(0.06f), col.darker(0.2f));
}

}  // namespace

// Looks up the exact name and runs its painter. An unknown name returns false before anything is
// drawn, so drawLook can go on to its other kinds of look. The label is ignored. drawLook searches
// its own table first, so a name listed there never reaches this one.
bool drawGardenLook(Canvas& c, Box b, const std::string& look, Colour col, const std::string&) {
    using Draw = std::function<void(Canvas&, Box, Colour)>;
    // Built on the first call and kept for later ones. A new look needs an entry here; variants
    // share a painter and differ only in the values passed, such as how far a nail stands out.
    static const std::map<std::string, Draw> kLooks = {
        {"park", [](Canvas& c, Box b, Colour col) { park(c, b, col); }},
        {"horse", [](Canvas& c, Box b, Colour col) { horse(c, b, col, false); }},
        {"horse-muddy", [](Canvas& c, Box b, Colour col) { horse(c, b, col, true); }},
        {"slide", [](Canvas& c, Box b, Colour col) { slide(c, b, col, false); }},
        {"slide-muddy", [](Canvas& c, Box b, Colour col) { slide(c, b, col, true); }},
        {"swing", [](Canvas& c, Box b, Colour col) { swing(c, b, col, false); }},
        {"swing-muddy", [](Canvas& c, Box b, Colour col) { swing(c, b, col, true); }},
        {"bench", [](Canvas& c, Box b, Colour col) { bench(c, b, col, true, false); }},
        {"bench-broken", [](Canvas& c, Box b, Colour col) { bench(c, b, col, true, true); }},
        {"bench-frame", [](Canvas& c, Box b, Colour col) { bench(c, b, col, false, false); }},
        {"bubble", [](Canvas& c, Box b, Colour col) { bubble(c, b, col); }},
        {"drop", [](Canvas& c, Box b, Colour col) { drop(c, b, col); }},
        {"plank", [](Canvas& c, Box b, Colour col) { plank(c, b, col, false); }},
        {"plank-nailed", [](Canvas& c, Box b, Colour col) { plank(c, b, col, true); }},
        {"nail", [](Canvas& c, Box b, Colour col) { nail(c, b, col, 1.0f); }},
        {"nail-half", [](Canvas& c, Box b, Colour col) { nail(c, b, col, 0.5f); }},
        {"nail-in", [](Canvas& c, Box b, Colour col) { nail(c, b, col, 0.12f); }},
        {"sprayer", [](Canvas& c, Box b, Colour col) { sprayer(c, b, col); }},
        {"dustpan", [](Canvas& c, Box b, Colour col) { dustpan(c, b, col); }},
    };
    auto it = kLooks.find(look);
    if (it == kLooks.end()) return false;
    it->second(c, b, col);
    return true;
}

}  // namespace pack
