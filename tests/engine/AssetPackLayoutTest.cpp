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
        const auto& a = j["skins"][0]["attachments"][slot["name"].get<std::string>()][slot["attachment"].get<std::string>()];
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
    // The boy stands in view from the bottom edge.
    Box boy = skeletonBox("Cleanup_Boy.json", {228.5f, -100}, {-0.8f, 0.8f});
    EXPECT_GT(boy.t, 250);
    EXPECT_LT(boy.t, 768);
}

TEST(AssetPackLayout, PanelButtonsStayApartWhenFannedOut) {
    const float kRest = 0.8f, kSmallestStep = 88;  // the level-end fan
    for (const char* item : {"Setting.png", "Level.png", "Soundon.png", "Soundoff.png", "Musicon.png",
                             "Musicoff.png", "Share.png"}) {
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

}  // namespace
