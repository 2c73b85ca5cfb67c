/*
 * Builds a figure in memory from proportions of the requested size and writes it out as three
 * files that refer to one another. A builder function such as boy or tree returns a Figure whose
 * bones, parts and motions are tied together by name. writeSkeleton packs the parts into regions,
 * draws them on one page, then writes the atlas and the JSON from the same part list. The index of
 * a part is therefore also the index of its region, and its name serves as region, slot and
 * attachment name.
 */
#include "Skeleton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "Looks.h"
#include "Manifest.h"

namespace pack {

namespace {

using Json = nlohmann::ordered_json;

// x and y are relative to the parent, so moving a bone carries everything below it. An empty
// parent marks the root. Lists name a parent before its children, and the writer keeps that order.
struct Bone {
    std::string name, parent;
    float x = 0, y = 0;
};

// A picture on a bone: its centre (x, y) in the bone's space, y up.
struct Part {
    std::string name, bone;
    float x = 0, y = 0, w = 0, h = 0;
    std::string look;
    Colour colour;
    std::string label;
};

// A rotation key leaves b at 0, and the writer drops it.
struct Key {
    float time, a, b;  // angle, or x and y
};

// The builders fill this by position: {{}, {...}, {}} is a movement without turn or scale.
// Reordering the fields would silently change every motion.
struct Timelines {
    std::vector<Key> rotate, translate, scale;
};

using Motion = std::map<std::string, Timelines>;  // by bone

// The order of parts becomes the order of slots. Part names must be unique within a figure, as the
// attachments are keyed by them. Figures differ in the motions they have: tree and bench have idle
// alone.
struct Figure {
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::map<std::string, Motion> motions;  // idle, talk, entry, tap
};

const Colour kSkin{242, 199, 160, 255};
const Colour kBrown{123, 74, 42, 255};

// The parts reach from the feet at the origin to the top of the hair, 617
// units up, so the figure's height is the skeleton's.
Figure boy(float w, float h, Colour shirt) {
    // Heights scale with u, most widths with w. At h = 617, u is 1 and the hair ends at 250 (hip)
    // + 200 (head) + 135 (centre) + 32 (half its height) = 617.
    float u = h / 617;
    Figure f;
    // Legs and torso both hang from the hip, so the idle bob lifts the whole boy. Limb bones sit
    // at the joint, with the picture's centre below them, so that a rotation swings the limb from
    // its top end.
    f.bones = {{"root", "", 0, 0},
               {"hip", "root", 0, 250 * u},
               {"torso", "hip", 0, 0},
               {"head", "torso", 0, 200 * u},
               {"mouth", "head", 0, 40 * u},
               {"armL", "torso", -w * 0.38f, 180 * u},
               {"armR", "torso", w * 0.38f, 180 * u},
               {"legL", "hip", -17 * u, 0},
               {"legR", "hip", 17 * u, 0}};
    Colour jeans{59, 93, 168, 255};
    float armW = w * 0.15f;
    // The legs stand close together under the torso: in the public places'
    // fact intro the boy stands just right of the bin and of the hint hand
    // that points at it.
    float legW = w * 0.1f;
    f.parts = {{"legL", "legL", 0, -125 * u, legW, 250 * u, "rect", jeans, ""},
               {"legR", "legR", 0, -125 * u, legW, 250 * u, "rect", jeans, ""},
               {"armL", "armL", 0, -80 * u, armW, 170 * u, "rect", shirt.darker(0.15f), ""},
               {"torso", "torso", 0, 100 * u, w * 0.65f, 220 * u, "rect", shirt, ""},
               {"armR", "armR", 0, -80 * u, armW, 170 * u, "rect", shirt.darker(0.15f), ""},
               {"head", "head", 0, 75 * u, w * 0.62f, 160 * u, "ellipse", kSkin, ""},
               {"hair", "head", 0, 135 * u, w * 0.66f, 64 * u, "ellipse", kBrown, ""},
               {"eyes", "head", 0, 90 * u, w * 0.34f, 24 * u, "eyes", kSkin, ""},
               {"mouth", "mouth", 0, 0, w * 0.2f, 20 * u, "ellipse", {160, 48, 42, 255}, ""}};
    // Each timeline ends at time 2 with the values it had at 0, so a loop shows no jump.
    f.motions["idle"] = {
        {"hip", {{}, {{0, 0, 0}, {1, 0, 6 * u}, {2, 0, 0}}, {}}},
        {"torso", {{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {}, {}}},
        {"head", {{{0, 0, 0}, {0.5f, 4, 0}, {1.5f, -4, 0}, {2, 0, 0}}, {}, {}}},
        {"armL", {{{0, 0, 0}, {1, 8, 0}, {2, 0, 0}}, {}, {}}},
        {"armR", {{{0, 0, 0}, {1, -8, 0}, {2, 0, 0}}, {}, {}}},
    };
    f.motions["talk"] = {
        {"mouth", {{}, {}, {{0, 1, 1}, {0.12f, 1.1f, 2.4f}, {0.25f, 1, 0.7f}, {0.37f, 1.05f, 2}, {0.5f, 1, 1}}}},
        {"head", {{{0, 0, 0}, {0.25f, 3, 0}, {0.5f, 0, 0}}, {}, {}}},
        {"armR", {{{0, 0, 0}, {0.25f, -15, 0}, {0.5f, 0, 0}}, {}, {}}},
    };
    return f;
}

// The banner is centred on the root, unlike the other figures, which stand on it. Leaf and sun are
// children of the banner and follow its pulse.
Figure title(float w, float h, Colour colour) {
    Figure f;
    f.bones = {{"root", "", 0, 0},
               {"banner", "root", 0, 0},
               {"leaf", "banner", w * 0.42f, h * 0.32f},
               {"sun", "banner", -w * 0.42f, h * 0.32f}};
    f.parts = {{"banner", "banner", 0, 0, w, h, "button", colour, "CLEAN UP!"},
               {"leaf", "leaf", 0, 0, h * 0.4f, h * 0.4f, "leaf", {110, 200, 60, 255}, ""},
               {"sun", "sun", 0, 0, h * 0.34f, h * 0.34f, "ellipse", {255, 214, 64, 255}, ""}};
    // Starts at scale 0, so nothing shows until the root grows; it overshoots to 1.15 and settles
    // at 1. The leaf turns on until 1.3 and ends a full circle later, at its resting angle.
    f.motions["entry"] = {
        {"root",
         {{{0, -20, 0}, {0.5f, 5, 0}, {1, 0, 0}},
          {},
          {{0, 0, 0}, {0.5f, 1.15f, 1.15f}, {0.8f, 0.95f, 0.95f}, {1, 1, 1}}}},
        {"leaf", {{{0, 0, 0}, {1.3f, 360, 0}}, {}, {}}},
    };
    f.motions["idle"] = {
        {"banner", {{}, {}, {{0, 1, 1}, {1, 1.04f, 1.04f}, {2, 1, 1}}}},
        {"leaf", {{{0, 0, 0}, {1, 15, 0}, {2, 0, 0}}, {}, {}}},
        {"sun", {{}, {}, {{0, 1, 1}, {1, 1.3f, 1.3f}, {2, 1, 1}}}},
    };
    // The last two scale keys are equal: movement is over at 0.9, but the motion lasts until 1.3.
    f.motions["tap"] = {
        {"root",
         {{{0, 0, 0}, {0.2f, -6, 0}, {0.4f, 6, 0}, {0.6f, 0, 0}},
          {},
          {{0, 1, 1}, {0.15f, 1.2f, 0.8f}, {0.35f, 0.9f, 1.15f}, {0.6f, 1.05f, 0.95f}, {0.9f, 1, 1}, {1.3f, 1, 1}}}},
    };
    return f;
}

// The trunk reaches 0.6 h and the crown spans 0.38 h to h, so they overlap and no gap opens when
// the crown sways. The crown's bone lies below its centre, which makes it rock rather than spin in
// place.
Figure tree(float w, float h, Colour colour) {
    Figure f;
    f.bones = {{"root", "", 0, 0}, {"trunk", "root", 0, 0}, {"crown", "trunk", 0, h * 0.5f}};
    f.parts = {{"trunk", "trunk", 0, h * 0.3f, w * 0.18f, h * 0.6f, "rect", kBrown, ""},
               {"crown", "crown", 0, h * 0.19f, w, h * 0.62f, "ellipse", colour, ""}};
    f.motions["idle"] = {
        {"crown",
         {{{0, 0, 0}, {0.75f, 3, 0}, {2.25f, -3, 0}, {3, 0, 0}}, {}, {{0, 1, 1}, {1.5f, 1.04f, 0.97f}, {3, 1, 1}}}},
    };
    return f;
}

// The legs hang on the root, which no motion moves, so they stay still while back and bird move.
Figure bench(float w, float h, Colour colour) {
    Figure f;
    f.bones = {{"root", "", 0, 0},
               {"seat", "root", 0, h * 0.35f},
               {"back", "root", 0, h * 0.62f},
               {"bird", "seat", w * 0.25f, h * 0.18f}};
    Colour dark = colour.darker(0.4f);
    f.parts = {{"legL", "root", -w * 0.35f, h * 0.17f, w * 0.08f, h * 0.34f, "rect", dark, ""},
               {"legR", "root", w * 0.35f, h * 0.17f, w * 0.08f, h * 0.34f, "rect", dark, ""},
               {"back", "back", 0, 0, w, h * 0.3f, "rect", colour.lighter(0.1f), ""},
               {"seat", "seat", 0, 0, w, h * 0.16f, "rect", colour, ""},
               {"bird", "bird", 0, 0, w * 0.16f, h * 0.22f, "ellipse", {70, 110, 200, 255}, ""}};
    // The bird hops until 0.6; the equal key at 2 makes it rest before the next round.
    f.motions["idle"] = {
        {"bird",
         {{{0, 0, 0}, {0.3f, -10, 0}, {0.6f, 0, 0}, {2, 0, 0}},
          {{0, 0, 0}, {0.3f, 0, 6}, {0.6f, 0, 0}, {2, 0, 0}},
          {}}},
        {"back", {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, {}}},
    };
    return f;
}

// Turns keys into JSON objects with the caller's field names. A null b gives single-valued keys,
// as rotation needs.
Json keys(const std::vector<Key>& list, const char* a, const char* b) {
    Json out = Json::array();
    for (const Key& k : list) {
        Json j = {{"time", k.time}, {a, k.a}};
        if (b) j[b] = k.b;
        out.push_back(j);
    }
    return out;
}

}  // namespace

// Each false return sets error. An unknown motion is noticed only after the page and atlas were
// written, so those files can exist after a failure.
bool writeSkeleton(const std::string& dir, const std::string& base, const std::string& figureName, int width,
                   int height, Colour colour, const std::string& animations, bool captions, std::string& error) {
    Figure f;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    if (figureName == "boy")
        f = boy(w, h, colour);
    else if (figureName == "title")
        f = title(w, h, colour);
    else if (figureName == "tree")
        f = tree(w, h, colour);
    else if (figureName == "bench")
        f = bench(w, h, colour);
    else {
        error = "unknown figure '" + figureName + "'";
        return false;
    }

    // Regions packed in rows on one page, two pixels apart.
    const int pad = 2, pageW = std::max(256, width + 2 * pad);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = pad, y = pad, rowH = 0;
    for (const Part& p : f.parts) {
        // Rounded up to whole pixels; atlas and JSON both use these sizes.
        int pw = static_cast<int>(std::ceil(p.w)), ph = static_cast<int>(std::ceil(p.h));
        // y must grow by rowH before rowH is reset. For a 200 by 100 title the page is 256 wide:
        // the banner goes to (2, 2), the leaf to (204, 2), and the sun would need 246 + 34 + 2 =
        // 282, so it starts a row at (2, 104). The page height is then 104 + 34 + 2 = 140.
        if (x + pw + pad > pageW) x = pad, y += rowH + pad, rowH = 0;
        placed.push_back({x, y, pw, ph});
        x += pw + pad;
        rowH = std::max(rowH, ph);
    }
    const int pageH = y + rowH + pad;
    Canvas page(pageW, pageH);
    size_t largest = 0;
    for (size_t i = 0; i < f.parts.size(); ++i) {
        const Placed& r = placed[i];
        drawLook(page, {float(r.x), float(r.y), float(r.w), float(r.h)}, f.parts[i].look, f.parts[i].colour,
                 f.parts[i].label);
        // On equal areas the earlier part stays the largest.
        if (r.w * r.h > placed[largest].w * placed[largest].h) largest = i;
    }
    if (captions) {
        const Placed& big = placed[largest];
        page.text(base, big.x + big.w / 2.0f, big.y + big.h - 8.0f, Canvas::fitTextSize(base, 10, big.w - 4.0f, false),
                  {40, 40, 48, 255});
    }
    if (!page.savePng(dir + "/" + base + ".png")) {
        error = "cannot write the page of " + base;
        return false;
    }

    std::ofstream atlas(dir + "/" + base + ".atlas");
    atlas << base << ".png\nsize: " << pageW << "," << pageH
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (size_t i = 0; i < f.parts.size(); ++i) {
        const Placed& r = placed[i];
        // Regions are neither turned nor trimmed, hence the fixed rotate and offset and an orig
        // equal to size.
        atlas << f.parts[i].name << "\n  rotate: false\n  xy: " << r.x << ", " << r.y << "\n  size: " << r.w << ", "
              << r.h << "\n  orig: " << r.w << ", " << r.h << "\n  offset: 0, 0\n  index: -1\n";
    }

    Json j;
    j["skeleton"] = {{"width", width}, {"height", height}};
    j["bones"] = Json::array();
    for (const Bone& b : f.bones) {
        Json bone = {{"name", b.name}};
        // The root gets no parent field at all.
        if (!b.parent.empty()) bone["parent"] = b.parent;
        bone.update({{"x", b.x}, {"y", b.y}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}});
        j["bones"].push_back(bone);
    }
    j["slots"] = Json::array();
    Json attachments = Json::object();
    for (size_t i = 0; i < f.parts.size(); ++i) {
        const Part& p = f.parts[i];
        j["slots"].push_back({{"name", p.name}, {"bone", p.bone}, {"attachment", p.name}});
        // Keyed by slot, then by attachment; both are the part's name.
        attachments[p.name][p.name] = {
            {"x", p.x}, {"y", p.y}, {"rotation", 0}, {"width", placed[i].w}, {"height", placed[i].h}};
    }
    j["skins"] = Json::array({{{"name", "default"}, {"attachments", attachments}}});
    j["animations"] = Json::object();
    for (const std::string& pair : splitList(animations)) {
        size_t eq = pair.find('=');
        // Without '=' the motion is empty and the lookup below fails. "Tap=tap" works for the
        // title, but is an error for the tree.
        std::string name = pair.substr(0, eq), motion = eq == std::string::npos ? "" : pair.substr(eq + 1);
        auto it = f.motions.find(motion);
        if (it == f.motions.end()) {
            error = base + ": no motion '" + motion + "' for animation '" + name + "'";
            return false;
        }
        Json bones = Json::object();
        for (const auto& [bone, t] : it->second) {
            // Empty timelines are left out, so a bone lists just what the motion changes.
            if (!t.rotate.empty()) bones[bone]["rotate"] = keys(t.rotate, "angle", nullptr);
            if (!t.translate.empty()) bones[bone]["translate"] = keys(t.translate, "x", "y");
            if (!t.scale.empty()) bones[bone]["scale"] = keys(t.scale, "x", "y");
        }
        j["animations"][name] = {{"bones", bones}};
    }
    std::ofstream json(dir + "/" + base + ".json");
    json << j.dump(1) << "\n";
    if (!atlas || !json) {
        error = "cannot write " + base;
        return false;
    }
    return true;
}

}  // namespace pack
