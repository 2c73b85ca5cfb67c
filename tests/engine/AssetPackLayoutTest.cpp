// The pack's picture sizes decide every hit box of the title, the map, the
// panel and the fact intro; these tests place the pictures as those scenes
// do and check that each tap target can be hit and nothing leaves a gap.
#include <SDL_image.h>
#include <SDL_ttf.h>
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
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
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

// Every pixel of a picture at least half opaque, at its point in the space
// the picture is placed in (unscaled, `box` as `placed` gives it).
template <class Visit>
void forEachOpaque(const Pixels& p, const Box& box, Visit visit) {
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            if (p.at(x, y)[3] >= 128) visit(Vec{box.l + x + 0.5f, box.t - y - 0.5f}, p.at(x, y));
        }
    }
}

// The lettering of the pack's labels on dark pictures is white.
bool lettering(const uint8_t* rgba) { return rgba[0] > 220 && rgba[1] > 220 && rgba[2] > 220; }

// The box around a skeleton's attachments in its setup pose, where the
// pack's bones only translate; `slots` keeps only the slots named so.
Box skeletonBox(const std::string& file, Vec pos, Vec scale, const std::vector<std::string>& slots = {}) {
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
        if (!slots.empty() && std::find(slots.begin(), slots.end(), slot["name"].get<std::string>()) == slots.end())
            continue;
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

// The compost machine as both its scenes place it: the machine's front with
// its anchor (0.5, 0.3), open over its top 30 %; the conveyor runs in front of
// its right end, and on the composting line the window shows only its right
// part. The lettering stays where nothing hides it, the shut side door on the
// front, and the open one shows its leaf beside the machine on the line.
TEST(AssetPackLayout, TheCompostMachinesWordsAndDoorStayOnItsFront) {
    struct Conveyor {
        const char* picture;
        Vec at;
    };
    auto boxes = [](const std::vector<Conveyor>& parts) {
        std::vector<Box> out;
        for (const Conveyor& c : parts) out.push_back(placed(c.picture, c.at));
        return out;
    };
    std::vector<Conveyor> loading = {{"organic_Machin_Roller2.png", {872.9f, 258.68f}},
                                     {"organic_Machin_Roller3.png", {875.98f, 262.16f}},
                                     {"organic_Machin_Roller1.png", {853.93f, 287.61f}},
                                     {"organic_Machin_Roller5.png", {879.87f, 259.65f}}};
    std::vector<Conveyor> line = {{"organic2_roller_anim1.png", {413.9f, 258.68f}},
                                  {"organic_Machin_Roller3.png", {415.21f, 259.16f}},
                                  {"organic_Machin_Roller1.png", {394.93f, 287.61f}},
                                  {"organic_Machin_Roller5.png", {420, 259.65f}}};
    for (int i = 0; i < 10; ++i) {
        loading.push_back({"sorting_Roller_part6.png", {624.84f + 60 * i, 289.07f}});
        line.push_back({"sorting_Roller_part6.png", {130.0f + 60 * i, 289.07f}});
    }
    const struct {
        const char* front;
        Vec at;
        const std::vector<Conveyor>& conveyor;
    } scenes[] = {{"organic_MachinBackFront.png", {400.13f, 285.1f}, loading}, {"MachinFront2.png", {-55, 270}, line}};
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.front);
        const Box front = placed(scene.front, scene.at, {1, 1}, {0.5f, 0.3f});
        const std::vector<Box> conveyor = boxes(scene.conveyor);
        int letters = 0, covered = 0, offScreen = 0;
        forEachOpaque(pixelsOf(scene.front), front, [&](Vec p, const uint8_t* rgba) {
            if (!lettering(rgba)) return;
            ++letters;
            covered += std::any_of(conveyor.begin(), conveyor.end(), [&](const Box& b) { return b.contains(p); });
            offScreen += !kScreen.contains(p);
        });
        EXPECT_GT(letters, 800);
        EXPECT_EQ(covered, 0);
        EXPECT_EQ(offScreen, 0);
    }

    // The shut door, a child of the loading scene's front, keeps within the
    // front's closed part; its hint points at it.
    const Box front = placed("organic_MachinBackFront.png", {400.13f, 285.1f}, {1, 1}, {0.5f, 0.3f});
    const Box closed{front.l, front.b, front.r, front.b + (front.t - front.b) * 0.7f};
    const Box door = placed("organic_Machine_Door_side1.png", {front.l + 519.09f, front.b + 304.82f});
    int outside = 0;
    forEachOpaque(pixelsOf("organic_Machine_Door_side1.png"), door,
                  [&](Vec p, const uint8_t*) { outside += !closed.contains(p); });
    EXPECT_EQ(outside, 0);
    const Vec fingertip{618.36f, 433.4f};  // the hand's top centre, 40 over its middle
    const Pixels shut = pixelsOf("organic_Machine_Door_side1.png");
    EXPECT_GE(shut.alpha(fingertip.x - door.l, door.t - fingertip.y), 200);

    // On the line the open door lies under the front (z 0 below 8): its leaf
    // must stand out beside the machine's right edge.
    const Box lineFront = placed("MachinFront2.png", {-55, 270}, {1, 1}, {0.5f, 0.3f});
    const Box lineClosed{lineFront.l, lineFront.b, lineFront.r, lineFront.b + (lineFront.t - lineFront.b) * 0.7f};
    int leaf = 0;
    forEachOpaque(pixelsOf("organic_Machine_Door_side2.png"),
                  placed("organic_Machine_Door_side2.png", {211.9f, 451.28f}),
                  [&](Vec p, const uint8_t*) { leaf += !lineClosed.contains(p) && p.x > lineFront.r; });
    EXPECT_GT(leaf, 1500);
}

// The bagging lines write the weight in the seven-segment font, size 30,
// centred at (109.11, 347), nudged by (-5, 5) on the compost line; the scale
// is centred at (194.55, 263.13). The figures' whole box lies on the face of
// the scale's display, not on its frame.
TEST(AssetPackLayout, TheWeightStandsOnTheScalesDisplayOnBothBaggingLines) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string font = (fs::path(testing_support::AssetStrictMode::defaultPackDir()) / "DIGITAL DISMAY.ttf");
    TTF_Font* f = TTF_OpenFont(font.c_str(), 30);
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(f, "88", &w, &h), 0);
    h = std::max(h, TTF_FontLineSkip(f));
    TTF_CloseFont(f);
    TTF_Quit();

    const Pixels scale = pixelsOf("organic_weight_Counter.png");
    const Box at = placed("organic_weight_Counter.png", {194.55f, 263.13f});
    const uint8_t* body = scale.at(scale.w / 2, scale.h / 2);
    for (Vec nudge : {Vec{-5, 5}, Vec{0, 0}}) {
        SCOPED_TRACE(nudge.x);
        const Vec centre{109.11f + nudge.x, 347 + nudge.y};
        const int l = int(centre.x - w / 2.0f - at.l), t = int(at.t - (centre.y + h / 2.0f));
        ASSERT_GE(l, 0);
        ASSERT_GE(t, 0);
        const uint8_t* face = scale.at(l + w / 2, t + h / 2);
        EXPECT_GT(std::abs(face[0] - body[0]) + std::abs(face[1] - body[1]) + std::abs(face[2] - body[2]), 60);
        int off = 0;
        for (int y = t; y <= t + h; ++y) {
            for (int x = l; x <= l + w; ++x) {
                const uint8_t* p = scale.at(x, y);
                off +=
                    p[3] < 250 || std::abs(p[0] - face[0]) + std::abs(p[1] - face[1]) + std::abs(p[2] - face[2]) > 12;
            }
        }
        EXPECT_EQ(off, 0);
    }
}

// The bottling line shows a bottle's back with its front over it in the
// filling run and the back alone in the capping run, with the fuel stream
// between them. So the front must hide the fuel of the back, leave its spout
// clear, and the stream must hide in the pipe and reach the mouth when open.
TEST(AssetPackLayout, BottlesComeEmptyToTheFillingAndFullToTheCapping) {
    const Pixels back = pixelsOf("Plastic_Waste_Bottel_back.png");
    const Pixels front = pixelsOf("Plastic_Waste_Bottel_front.png");
    ASSERT_EQ(back.w, front.w);
    ASSERT_EQ(back.h, front.h);
    auto fuel = [](int r, int g, int b) { return r > 200 && g > 130 && g < 215 && b < 90; };
    int body = 0, fullAlone = 0, fullUnderFront = 0;
    // The body: 4 % to 78 % across, 13 % to 55 % up from the bottom.
    for (int y = int(back.h * 0.45f); y < int(back.h * 0.87f); ++y) {
        for (int x = int(back.w * 0.04f); x < int(back.w * 0.78f); ++x) {
            const uint8_t* b = back.at(x, y);
            const uint8_t* f = front.at(x, y);
            const float a = f[3] / 255.0f;
            const auto over = [&](int i) { return int(f[i] * a + b[i] * (1 - a)); };
            ++body;
            fullAlone += fuel(b[0], b[1], b[2]);
            fullUnderFront += fuel(over(0), over(1), over(2));
        }
    }
    EXPECT_GT(fullAlone, body / 2);
    EXPECT_LT(fullUnderFront, body / 100);

    // The mouth, where the cap sits (x 71.37, 261.33 up from the bottom).
    const Vec mouth{71.37f, back.h - 261.33f + 22};
    EXPECT_GE(back.alpha(mouth.x, mouth.y), 200);
    EXPECT_EQ(front.alpha(mouth.x, mouth.y), 0);

    // Shut, a stream lies behind the pipe part and the pipe's head over it.
    const Box pipe = placed("Pipe_Part.png", {513.95f, 647.46f}, {1, 1}, {0.5f, 1});
    const Box head = placed("Plastic_Waste_Pipe.png", {512.49f, 699.34f});
    const Box bottle = placed("Plastic_Waste_Bottel_back.png", {599.87f, 343.95f});
    for (const char* stream : {"Plastic_Waste_filling.png", "Plastic_Waste_fillCap.png"}) {
        SCOPED_TRACE(stream);
        const Box shut = placed(stream, {513.95f, 720}, {1, 1}, {0.5f, 1});
        EXPECT_TRUE(shut.l >= pipe.l && shut.r <= pipe.r && shut.b >= pipe.b && shut.t <= head.t);
    }
    const Box pouring = placed("Plastic_Waste_filling.png", {513.95f, 675}, {1, 1}, {0.5f, 1});
    EXPECT_LT(pouring.b, bottle.b + 261.33f);
}

// The fuel conveyor's back rail, centred at y 309.02, runs along the far edge
// of the belt (centred at y 251.62): no gap of the plate shows between them.
TEST(AssetPackLayout, TheFuelConveyorsBackRailSitsOnTheBelt) {
    const Box rail = placed("Plastic_Waste_roller_top.png", {511.03f, 309.02f});
    const Box belt = placed("Plastic_Waste_roller_ani.png", {500, 251.62f});
    float low = 1e9f, high = -1e9f;
    forEachOpaque(pixelsOf("Plastic_Waste_roller_top.png"), rail, [&](Vec p, const uint8_t*) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    });
    EXPECT_LE(low, belt.t + 1);
    EXPECT_GE(low, belt.t - 4);
    EXPECT_GE(high - low, 12);
}

// The pool's water rises from y 125 with its anchor at its bottom, and the
// scene draws the floor tiles, the bare floor and the cracks after it, across
// that bottom edge. The water's visible edge stops above them, so they lie on
// the floor rather than on the water; the dirt and the drain stay under it.
TEST(AssetPackLayout, ThePoolsWaterStopsAboveItsFloorTiles) {
    float floorTop = 0;
    for (auto [picture, at] : {std::pair{"Tile_white1.png", Vec{720.5f, 123.5f}},
                               {"Tile_white2.png", {620, 117.5f}},
                               {"Tile_white3.png", {518.5f, 117.5f}},
                               {"Tiles_Remove.png", {629, 125.5f}},
                               {"bigCrack.png", {628, 136}},
                               {"Tile_white1.png", {719, 121}}})
        floorTop = std::max(floorTop, placed(picture, at).t);
    for (const char* water : {"Dirty_water_pool.png", "Water_pool.png"}) {
        SCOPED_TRACE(water);
        float edge = 1e9f;
        forEachOpaque(pixelsOf(water), placed(water, {510, 125}, {1, 1}, {0.5f, 0}),
                      [&](Vec p, const uint8_t*) { edge = std::min(edge, p.y); });
        EXPECT_GT(edge, floorTop);
        EXPECT_LT(edge, placed("Dirt_pool.png", {511.5f, 267}).b);
        EXPECT_LT(edge, placed("TapDown.png", {569, 197.5f}).b);
    }
}

// On the map the fuel station stands between the pellet and the plastic
// plants, which overlap its box's upper corners; the station's picture keeps
// off them, and the plastic plant's words keep clear of its sign.
TEST(AssetPackLayout, TheMapsFuelStationAndThePlasticPlantsWordsKeepClear) {
    const Box pellets = placed("level_Pellets.png", {160.5f, 623});
    const Box plastic = placed("level_Plastic_feul.png", {563.5f, 624.5f});
    ASSERT_TRUE(placed("Petrol_staion_viwe.png", {369.5f, 512.5f}).meets(pellets));
    int onPlants = 0;
    forEachOpaque(pixelsOf("Petrol_staion_viwe.png"), placed("Petrol_staion_viwe.png", {369.5f, 512.5f}),
                  [&](Vec p, const uint8_t*) { onPlants += pellets.contains(p) || plastic.contains(p); });
    EXPECT_EQ(onPlants, 0);

    const Box sign = placed("Board_lvl11.png", {701.5f, 535}, {1, 1}, {0.5f, 0});
    int letters = 0, underSign = 0;
    forEachOpaque(pixelsOf("level_Plastic_feul.png"), plastic, [&](Vec p, const uint8_t* rgba) {
        if (!lettering(rgba) || p.y > plastic.b + (plastic.t - plastic.b) * 0.55f) return;  // the chimney's band
        ++letters;
        underSign += sign.contains(p);
    });
    EXPECT_GT(letters, 400);
    EXPECT_EQ(underSign, 0);
}

// In the public places' fact intro the boy stands at (228.5, -50), mirrored,
// in front of everything; the garden's bin and the demo hand that points at
// it, both at (153.5, 95), stay clear of his legs.
TEST(AssetPackLayout, TheIntroBoysLegsLeaveTheGardenBinAndItsHintInView) {
    const Box legs = skeletonBox("Cleanup_Boy.json", {228.5f, -50}, {-1, 1}, {"legL", "legR"});
    for (const char* picture : {"DustBin_front.png", "DustBin_back.png", "hand.png"}) {
        SCOPED_TRACE(picture);
        int hidden = 0;
        forEachOpaque(pixelsOf(picture), placed(picture, {153.5f, 95}),
                      [&](Vec p, const uint8_t*) { hidden += legs.contains(p); });
        EXPECT_EQ(hidden, 0);
    }
}

}  // namespace
