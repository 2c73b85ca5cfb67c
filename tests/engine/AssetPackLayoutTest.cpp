// The pack's picture sizes decide every hit box of the title, the map, the
// panel and the fact intro; these tests place the pictures as those scenes
// do and check that each tap target can be hit and nothing leaves a gap.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/AssetStrictMode.h"

namespace fs = std::filesystem;

namespace {

struct Vec {
    float x, y;
};

// Axis aligned, y up; edges count, an empty box holds nothing.
struct Box {
    float l, b, r, t;
    bool contains(Vec p) const { return r > l && t > b && p.x >= l && p.x <= r && p.y >= b && p.y <= t; }
    bool meets(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
    bool inside(const Box& o) const { return l >= o.l && r <= o.r && b >= o.b && t <= o.t; }
};

Vec pictureSize(const std::string& name) {
    std::string path = (fs::path(testing_support::AssetStrictMode::defaultPackDir()) / name).string();
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_NE(s, nullptr) << name;
    if (!s) return {0, 0};
    Vec size{float(s->w), float(s->h)};
    SDL_FreeSurface(s);
    return size;
}

// The picture's pixels as RGBA, for tests of where it is opaque.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Alpha at a pixel, y down as in the file; 0 outside.
    int alpha(float x, float y) const {
        int px = int(x), py = int(y);
        if (px < 0 || py < 0 || px >= w || py >= h) return 0;
        return rgba[(size_t(py) * w + px) * 4 + 3];
    }
    // The share of pixels at least half opaque.
    float opaqueShare() const {
        int n = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] >= 128;
        return w > 0 && h > 0 ? float(n) / float(w * h) : 0;
    }
};

Pixels pixelsOf(const std::string& name) {
    std::string path = (fs::path(testing_support::AssetStrictMode::defaultPackDir()) / name).string();
    Pixels out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << name;
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.w = s->w, out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.rgba.insert(out.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

Box placed(const std::string& picture, Vec pos, Vec scale = {1, 1}, Vec anchor = {0.5f, 0.5f}) {
    Vec s = pictureSize(picture);
    float w = s.x * std::abs(scale.x), h = s.y * std::abs(scale.y);
    return {pos.x - anchor.x * w, pos.y - anchor.y * h, pos.x + (1 - anchor.x) * w, pos.y + (1 - anchor.y) * h};
}

// The box around a skeleton's attachments in its setup pose, where the
// pack's bones only translate.
Box skeletonBox(const std::string& file, Vec pos, Vec scale) {
    std::ifstream in(fs::path(testing_support::AssetStrictMode::defaultPackDir()) / file);
    nlohmann::json j = nlohmann::json::parse(in);
    std::map<std::string, Vec> world;
    for (const auto& bone : j["bones"]) {
        EXPECT_EQ(bone.value("rotation", 0.0), 0.0);
        Vec p{bone.value("x", 0.0f), bone.value("y", 0.0f)};
        if (bone.contains("parent")) {
            Vec q = world[bone["parent"]];
            p = {p.x + q.x, p.y + q.y};
        }
        world[bone["name"]] = p;
    }
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& slot : j["slots"]) {
        const auto& a =
            j["skins"][0]["attachments"][slot["name"].get<std::string>()][slot["attachment"].get<std::string>()];
        Vec c = world[slot["bone"]];
        float x = c.x + a.value("x", 0.0f), y = c.y + a.value("y", 0.0f);
        float w = a["width"].get<float>() / 2, h = a["height"].get<float>() / 2;
        box = {std::min(box.l, x - w), std::min(box.b, y - h), std::max(box.r, x + w), std::max(box.t, y + h)};
    }
    float l = pos.x + box.l * scale.x, r = pos.x + box.r * scale.x;
    return {std::min(l, r), pos.y + box.b * scale.y, std::max(l, r), pos.y + box.t * scale.y};
}

const Box kScreen{0, 0, 1024, 768};

struct MapLevel {
    int level;
    const char* site;
    Vec pos;
    Vec anchor;
    int sign;
    Vec signPos;
};

// In the order the map tests them on a tap.
const MapLevel kMap[] = {
    {1, "level_Road.png", {196.5f, 322.5f}, {0.5f, 0.5f}, 5, {181.5f, 302.5f}},
    {2, "level_School.png", {-100.84f, 290}, {0.5f, 0.2f}, 4, {-300, 290}},
    {3, "level_Air_Cleaning.png", {1243, 133}, {0.5f, 0.5f}, 10, {1074, 70}},
    {5, "level_Garbage_Sorting.png", {735.5f, 381}, {0.5f, 0.5f}, 7, {544.5f, 335}},
    {6, "level_OrganicCompost.png", {384, 226}, {0.5f, 0.5f}, 9, {415.5f, 90}},
    {7, "level_Pellets.png", {160.5f, 623}, {0.5f, 0.5f}, 8, {5.5f, 559}},
    {8, "level_Plastic_feul.png", {563.5f, 624.5f}, {0.5f, 0.5f}, 11, {701.5f, 535}},
    {4, "River_viwe.png", {1203, 609}, {0.5f, 0.5f}, 12, {1024, 604}},
    {9, "Hospital_lvl.png", {0, 93.5f}, {0.5f, 0.5f}, 3, {210, -30}},
    {10, "Petrol_staion_viwe.png", {369.5f, 512.5f}, {0.5f, 0.5f}, 6, {234, 432.5f}},
    {11, "Swimming_pool.png", {850, 226.5f}, {0.5f, 0.5f}, 2, {628.5f, 108.5f}},
    {12, "Garden_lvl.png", {481, 0}, {0.5f, 0.5f}, 1, {718, -60}},
};

constexpr float kScrollX = 445, kScrollY = 150;

TEST(AssetPackLayout, TheMapPictureCoversTheScreenAtEveryScroll) {
    Box bg = placed("level_BG.png", {512, 384});
    for (float x : {-kScrollX, 0.0f, kScrollX}) {
        for (float y : {-kScrollY, 0.0f, kScrollY}) {
            // With the map layer at (x, y) the screen shows these map points.
            Box visible{-x, -y, 1024 - x, 768 - y};
            EXPECT_TRUE(visible.inside(bg)) << "scroll " << x << ", " << y;
        }
    }
}

TEST(AssetPackLayout, EverySiteAndSignOfTheMapCanBePicked) {
    std::vector<std::pair<Box, Box>> boxes;  // site, sign, in test order
    for (const MapLevel& m : kMap) {
        boxes.push_back({placed(m.site, m.pos, {1, 1}, m.anchor),
                         placed("Board_lvl" + std::to_string(m.sign) + ".png", m.signPos, {1, 1}, {0.5f, 0})});
    }
    // Map points that some allowed scroll brings on screen.
    const Box reachable{-kScrollX, -kScrollY, 1024 + kScrollX, 768 + kScrollY};
    auto pick = [&](Vec p) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].first.contains(p) || boxes[i].second.contains(p)) return kMap[i].level;
        }
        return 0;
    };
    // The area (in square points) of a box where a tap picks `level`.
    auto winningArea = [&](const Box& box, int level) {
        int hits = 0;
        for (float x = box.l; x <= box.r; x += 2) {
            for (float y = box.b; y <= box.t; y += 2) {
                if (reachable.contains({x, y}) && pick({x, y}) == level) ++hits;
            }
        }
        return hits * 4;
    };
    const int kFingertip = 30 * 30;
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("map level " + std::to_string(kMap[i].level));
        EXPECT_GE(winningArea(boxes[i].first, kMap[i].level), kFingertip) << "site";
        EXPECT_GE(winningArea(boxes[i].second, kMap[i].level), kFingertip) << "sign";
    }
}

TEST(AssetPackLayout, TitleButtonsAreApartOnScreenAndClearOfTheTitleTap) {
    Box play = placed("Main_play.png", {530, 320});
    Box sound = placed("Soundon.png", {870, 720});
    Box music = placed("Musicon.png", {770, 720});
    EXPECT_EQ(placed("Soundoff.png", {870, 720}).r, sound.r);
    EXPECT_EQ(placed("Musicoff.png", {770, 720}).r, music.r);
    for (const Box& b : {play, sound, music}) EXPECT_TRUE(b.inside(kScreen));
    EXPECT_FALSE(play.meets(sound));
    EXPECT_FALSE(play.meets(music));
    EXPECT_FALSE(sound.meets(music));
    // The title reacts on touch began and play on touch end: one tap must not do both.
    EXPECT_FALSE(skeletonBox("Title_Tarnwick.json", {371, 459.5f}, {1, 1}).meets(play));
    // The litter flies into the open bin's mouth.
    Box bin = placed("Main_d_Close.png", {377.72f, 313.62f}, {1.3f, 1.3f});
    EXPECT_TRUE(bin.contains({387.71f, 346.06f}));
    EXPECT_EQ(pictureSize("Main_d_Open.png").x, pictureSize("Main_d_Close.png").x);
    // The boy stands in view from the bottom edge, his head below the banner.
    Box boy = skeletonBox("Cleanup_Boy.json", {228.5f, -100}, {-0.8f, 0.8f});
    EXPECT_GT(boy.t, 250);
    EXPECT_LT(boy.t, 768);
    EXPECT_FALSE(boy.meets(skeletonBox("Title_Tarnwick.json", {371, 459.5f}, {1, 1})));
    // Play stands clear of the bin, even at the top of its pop-in.
    EXPECT_FALSE(placed("Main_play.png", {530, 320}, {1.05f, 1.05f}).meets(bin));
}

TEST(AssetPackLayout, PanelButtonsStayApartWhenFannedOut) {
    const float kRest = 0.8f, kSmallestStep = 88;  // the level-end fan
    for (const char* item :
         {"Setting.png", "Level.png", "Soundon.png", "Soundoff.png", "Musicon.png", "Musicoff.png", "Share.png"}) {
        SCOPED_TRACE(item);
        EXPECT_LE(pictureSize(item).x * kRest, kSmallestStep);
    }
    EXPECT_TRUE(placed("Setting.png", {42, 724}, {kRest, kRest}).inside(kScreen));
    EXPECT_TRUE(placed("Share.png", {42 + 384, 724}, {kRest, kRest}).inside(kScreen));
}

TEST(AssetPackLayout, TheFactIntroFitsTheScreenAndItsSkipButtonLeavesIt) {
    EXPECT_TRUE(placed("skip.png", {984, 726}, {0.8f, 0.8f}).inside(kScreen));
    EXPECT_GT(placed("skip.png", {1200, 726}, {0.8f, 0.8f}).l, 1024);
    EXPECT_GT(placed("skip.png", {1500, 726}, {0.8f, 0.8f}).l, 1024);

    Box cloud = placed("popup_clod.png", {289.88f, 439.85f}, {1, 1}, {0, 0.1f});
    EXPECT_TRUE(cloud.inside(kScreen));
    // A fact is 400 wide, centred 30 right of the cloud's centre, and keeps
    // clear of the cloud's puffy rim.
    const float w = cloud.r - cloud.l, rim = 20;
    EXPECT_GE(w / 2 + 30 - 200, rim);
    EXPECT_LE(w / 2 + 30 + 200, w - rim);

    Box boy = skeletonBox("Cleanup_Boy.json", {228.5f, -50}, {-1, 1});
    EXPECT_GT(boy.t, 300);
    EXPECT_LT(boy.t, 768);
    EXPECT_GT(boy.r, 0);
}

TEST(AssetPackLayout, FullScreenPicturesMatchTheDesignSpace) {
    for (const char* name : {"Main_bg.png", "black_img.png"}) {
        Vec s = pictureSize(name);
        EXPECT_EQ(s.x, 1024) << name;
        EXPECT_EQ(s.y, 768) << name;
    }
}

TEST(AssetPackLayout, TheRoadSignReadsAboveItsLitterAndNoTreeStandsBeforeTheHospital) {
    const Vec litter[] = {{171, 272},    {194.5f, 247}, {239, 269.5f}, {223.5f, 352.5f}, {276, 359}, {254, 338.5f},
                          {232, 306.5f}, {209.5f, 331}, {233, 334},    {233, 323.5f},    {184, 309}, {205.5f, 317.5f},
                          {259, 319},    {166.5f, 320}, {192, 334.5f}, {201.5f, 295},    {217, 285}, {139.5f, 299}};
    const int wastes[] = {4, 7, 9, 17, 30, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
    Box sign = placed("Board_lvl5.png", {181.5f, 302.5f}, {1, 1}, {0.5f, 0});
    Box board{sign.l, sign.t - (sign.t - sign.b) * 0.42f, sign.r, sign.t};
    for (size_t i = 0; i < std::size(litter); ++i) {
        SCOPED_TRACE(wastes[i]);
        EXPECT_FALSE(
            placed("Roadclinig_Waste" + std::to_string(wastes[i]) + ".png", litter[i], {0.5f, 0.5f}).meets(board));
    }
    Box hospital = placed("Hospital_lvl.png", {0, 93.5f});
    const std::pair<const char*, Vec> trees[] = {
        {"Tree_1.json", {1424.5f, -50}}, {"Tree_1.json", {925, 459}}, {"Tree_1.json", {814, 661.5f}},
        {"Tree_2.json", {199, 41.5f}},   {"Tree_2.json", {152, 138}}, {"Tree_2.json", {-200, 0}},
        {"Tree_2.json", {-80, -100}},    {"Tree_2.json", {70, 399}},  {"Tree_2.json", {-80, 490.5f}},
        {"Tree_4.json", {871.5f, 463}},  {"Bench.json", {277, 12}},   {"Bench.json", {594.5f, -145}}};
    for (const auto& [file, at] : trees) {
        SCOPED_TRACE(std::string(file) + " at " + std::to_string(at.x));
        EXPECT_FALSE(skeletonBox(file, at, {1, 1}).meets(hospital));
    }
}

// The road's and the air level's trays at the right edge, thumbs at the
// top of their pulse.
TEST(AssetPackLayout, ToolTraysAndTheirPulsingThumbsStayOnScreen) {
    struct Placed {
        const char* picture;
        Vec at;
        float scale;
    };
    const Placed parts[] = {
        {"classroom_sidePanel.png", {970.82f, 398.92f}, 1},
        {"Roadclinig_Broom_Thumb.png", {984.28f, 575.07f}, 1.2f},
        {"Roadclinig_Spray_Thumb.png", {983.31f, 467.74f}, 1.2f},
        {"Roadclinig_Siol_Thumb.png", {980, 373.89f}, 1.2f},
        {"Roadclinig_CoalTar_Thumb.png", {974.23f, 302.04f}, 1.2f},
        {"Roadclinig_Paint_thumb.png", {976.33f, 206.71f}, 1.2f},
        {"AirPollution_sidePanel.png", {970.82f, 398.92f}, 1},
        {"aripollution_water_can_thumb.png", {984.28f, 530}, 1.2f},
        {"aripollution_shovel_thumb.png", {983.31f, 420}, 1.2f},
        {"aripollution_Plant_thumb.png", {980, 290}, 1.2f},
    };
    for (const Placed& p : parts) {
        SCOPED_TRACE(p.picture);
        EXPECT_TRUE(placed(p.picture, p.at, {p.scale, p.scale}).inside(kScreen));
    }
}

TEST(AssetPackLayout, TheAirLevelsSkyRoadAndGrassLeaveNoGap) {
    const Box parts[] = {placed("Sky.png", {464.58f, 696.98f}), placed("aripollution_BG.png", {512, 384}),
                         placed("aripollution_Grass1.png", {505.51f, 142.35f})};
    for (float x = 0; x <= 1024; x += 8) {
        for (float y = 0; y <= 768; y += 8) {
            bool covered = false;
            for (const Box& b : parts) covered |= b.contains({x, y});
            EXPECT_TRUE(covered) << x << ", " << y;
        }
    }
}

// Each river waste can be netted with the finger well inside the window: the
// net's front rides 183 left of and 53 below the finger.
TEST(AssetPackLayout, EveryRiverWasteCanBeNettedWithTheFingerWellInside) {
    const Vec slots[] = {{709.15f, 332.04f}, {373.22f, 425.34f}, {534.54f, 380.43f}, {374.19f, 345.98f},
                         {452.66f, 253.65f}, {286.32f, 330.01f}, {537.45f, 316.55f}, {927.31f, 324.5f},
                         {185.47f, 390.89f}, {177.53f, 355.95f}, {791.51f, 296.53f}, {590, 262.16f},
                         {292.8f, 271.08f},  {862.52f, 234.68f}, {844.52f, 355.95f}, {549.45f, 167.8f},
                         {747.25f, 166.83f}, {716.28f, 239.71f}, {670.65f, 377.7f}};
    const float kMargin = 60;
    const Vec net = pictureSize("rever_natfront.png");
    for (int n = 2; n <= 20; ++n) {
        SCOPED_TRACE("waste " + std::to_string(n));
        const std::string picture = n <= 3 ? "rever_waste" + std::to_string(n) + ".png"
                                           : "rever_waste" + std::to_string(n) + "_" + std::to_string(n) + ".png";
        Box waste = placed(picture, slots[n - 2]);
        bool reachable = false;
        for (float x = kMargin; x <= 1024 - kMargin && !reachable; x += 4) {
            for (float y = kMargin; y <= 768 - kMargin && !reachable; y += 4) {
                Box front{x - 183 - net.x / 2, y - 53 - net.y / 2, x - 183 + net.x / 2, y - 53 + net.y / 2};
                reachable = front.meets(waste);
            }
        }
        EXPECT_TRUE(reachable);
    }
    // The held net's back lets the water and the wastes under it show.
    EXPECT_LT(pixelsOf("rever_nateback.png").opaqueShare(), 0.1f);
    EXPECT_LT(pixelsOf("rever_natfront.png").opaqueShare(), 0.2f);
}

// Tools as held are drawn where the level works them, and leave the street
// in view: the broom's bristles round its tip, the roller's drum where the
// paint lands, the fresh line under that drum; the hint hand points with
// its fingertip at the top centre.
TEST(AssetPackLayout, HeldToolsAndTheHintHandShowWhereTheyWork) {
    Pixels broom = pixelsOf("Roadclinig_Broom-Use.png");  // anchor (0.7, 0.7), tip (-140, -240)
    EXPECT_GE(broom.alpha(broom.w * 0.7f - 140, broom.h * 0.3f + 240), 200);
    EXPECT_LT(broom.opaqueShare(), 0.25f);

    Pixels roller = pixelsOf("Roadclinig_Brush.png");  // anchor (0.3, 0.8), paint at (+30, -100)
    EXPECT_GE(roller.alpha(roller.w * 0.3f + 30, roller.h * 0.2f + 100), 200);

    // The line picture's centre is raw (655.27, 315.11); paint lands 30 right
    // of and 100 below each of the 51 line points.
    Pixels line = pixelsOf("newLine.png");
    EXPECT_LT(line.opaqueShare(), 0.2f);
    int painted = 0;
    for (int i = 0; i <= 50; ++i) {
        Vec p{731.2f + (517.95f - 731.2f) * i / 50 + 30, 150.35f + (643.49f - 150.35f) * i / 50 - 100};
        painted += line.alpha(p.x - 655.27f + line.w / 2.0f, 315.11f + line.h / 2.0f - p.y) >= 200;
    }
    EXPECT_GE(painted, 30);
    EXPECT_EQ(pixelsOf("oldLine.png").w, line.w);

    Pixels hand = pixelsOf("hand.png");
    EXPECT_GE(hand.alpha(hand.w / 2.0f, 4), 200);
    EXPECT_EQ(hand.alpha(1, 1), 0);
    EXPECT_EQ(hand.alpha(hand.w - 2.0f, 1), 0);
}

}  // namespace
