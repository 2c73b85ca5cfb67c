/*
 * Checks the generated asset pack against its own manifest and against the names, timings and
 * animations that the game relies on. Rows parsed from manifest.tsv drive the checks on pictures,
 * sounds, bitmap fonts and the file listing, while tables written in the tests hold the
 * expectations that come from the game. Apart from the name lookup, which goes through the
 * FileUtils singleton under AssetStrictMode, the tests open pack files directly by path and decode
 * them with SDL, pugixml or the JSON parser. A new asset therefore needs its manifest row, and its
 * name in the list here if the game loads it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "tests/support/AssetStrictMode.h"

namespace fs = std::filesystem;
using testing_support::AssetStrictMode;

namespace {

// One manifest line, kept as text because the meaning of a column depends on the kind: size is
// "WxH" for a picture but a length in seconds for a sound or music row, and text holds the page's
// file name for a bmfont row.
struct Row {
    std::string name, kind, size, look, colour, text;
};

// The directory is asked for on each call, so nothing here caches a path.
std::string pack() { return AssetStrictMode::defaultPackDir(); }
std::string inPack(const std::string& name) { return (fs::path(pack()) / name).string(); }

// The generator copies the manifest into the pack, so the rows read here are
// the ones this pack was made from.
std::vector<Row> rows(const std::string& kind = "") {
    // An empty kind selects all rows. Rows come back in file order, and a manifest that cannot be
    // opened gives an empty list.
    std::vector<Row> out;
    std::ifstream in(inPack("manifest.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        // getline yields no final empty part, so a line ending in a tab after its fifth field has
        // only five parts and is skipped below. The sixth column needs some content for the row to
        // count; columns after it are ignored.
        for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
        if (f.size() < 6) continue;
        if (kind.empty() || f[1] == kind) out.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    return out;
}

// "640x480" gives {640, 480}. Text that does not start with a number leaves both at 0.
std::pair<int, int> sizeOf(const Row& r) {
    int w = 0, h = 0;
    std::sscanf(r.size.c_str(), "%dx%d", &w, &h);
    return {w, h};
}

// Cuts at the last dot, so "Tree_1.json" becomes "Tree_1"; a name without a dot comes back whole.
std::string base(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The pattern must hold exactly one int conversion such as %d. A result longer than 127 characters
// would be cut to fit the buffer.
std::string numbered(const char* pattern, int k) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, k);
    return buf;
}

// Every file the title, the map, the panel, the fact intro and the levels'
// shared effects load, spelt as the game spells them.
std::vector<std::string> namesTheGameLoads() {
    std::vector<std::string> names = {
        "bg.mp3",
        "Main_bg.png",
        "Main_play.png",
        "Main_d_Close.png",
        "Main_d_Open.png",
        "Soundon.png",
        "Soundoff.png",
        "Musicon.png",
        "Musicoff.png",
        "Cleanup_Boy.json",
        "Cleanup_Boy.atlas",
        "Title_Tarnwick.json",
        "Title_Tarnwick.atlas",
        "Tarnwick.mp3",
        "tap.mp3",
        "level_BG.png",
        "home.png",
        "level_Road.png",
        "level_School.png",
        "level_Air_Cleaning.png",
        "River_viwe.png",
        "level_Garbage_Sorting.png",
        "level_OrganicCompost.png",
        "level_Pellets.png",
        "level_Plastic_feul.png",
        "Hospital_lvl.png",
        "Petrol_staion_viwe.png",
        "Swimming_pool.png",
        "Garden_lvl.png",
        "level_waterFish1.png",
        "level_waterFish2.png",
        "factry_smok.plist",
        "Tree_1.json",
        "Tree_1.atlas",
        "Tree_2.json",
        "Tree_2.atlas",
        "Tree_4.json",
        "Tree_4.atlas",
        "Bench.json",
        "Bench.atlas",
        "Roadclinig_Potholes1.png",
        "Roadclinig_dusbinBack.png",
        "Roadclinig_dustbinFront.png",
        "object_tap_sparkle.mp3",
        "complet.plist",
        "Setting.png",
        "Level.png",
        "Share.png",
        "black_img.png",
        "popup_clod.png",
        "skip.png",
        "road_title.mp3",
        "arial.ttf",
        "test2.mp3",
        "ToolComplet.plist",
        "putdust.mp3",
        "step5_rotate.mp3",
        "DIGITAL DISMAY.ttf",
    };
    for (int k = 1; k <= 8; ++k) names.push_back(numbered("MainSreen_dust_%d.png", k));
    for (int k = 1; k <= 12; ++k) names.push_back(numbered("Board_lvl%d.png", k));
    for (int k = 1; k <= 13; ++k) names.push_back(numbered("Garbeg_dust_%d.png", k));
    for (int k = 1; k <= 15; ++k) names.push_back(numbered("Garden_dust_%d.png", k));
    // 4, 7 and 9, then 17 to 31 without a gap. The order does not matter, as each name is looked
    // up on its own.
    for (int k : {4, 7, 9, 17, 30, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31})
        names.push_back(numbered("Roadclinig_Waste%d.png", k));
    // There is no 3 in this series, so a plain counting loop would ask for a name that is not on
    // the list.
    for (int k : {1, 2, 4, 5, 6}) names.push_back(numbered("Riverlvl_dust%d.png", k));
    return names;
}

// Runs the lookups through FileUtils rather than the file system, so that names are resolved the
// way engine code resolves them.
TEST(AssetPack, EveryNameTheGameLoadsIsInThePack) {
    ASSERT_FALSE(pack().empty());
    engine::FileUtils::getInstance()->reset();
    engine::FileUtils::getInstance()->setResourceRoot(pack());
    {
        // Strict mode compares names exactly, so it also reports one that differs only in case,
        // which isFileExist may accept on a case-insensitive file system. The inner scope ends the
        // mode before FileUtils is reset.
        AssetStrictMode strict;
        for (const std::string& name : namesTheGameLoads()) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(name)) << name;
        }
    }
    // The singleton outlives this test, so the pack must not stay behind as its resource root.
    engine::FileUtils::getInstance()->reset();
}

// Each file of the pack comes from a row: itself, or a skeleton's atlas and
// page, or a bitmap font's page. So the manifest is the whole truth.
TEST(AssetPack, ThePackHoldsExactlyWhatTheManifestNames) {
    // The manifest lies in the pack as well, so it is added by hand. Being a set, expected also
    // absorbs a name that is contributed twice.
    std::set<std::string> expected = {"manifest.tsv"};
    for (const Row& r : rows()) {
        expected.insert(r.name);
        // A row for "Tree_1.json" also accounts for "Tree_1.atlas" and "Tree_1.png".
        if (r.kind == "skeleton") expected.insert({base(r.name) + ".atlas", base(r.name) + ".png"});
        if (r.kind == "bmfont") expected.insert(r.text);
    }
    std::set<std::string> found;
    // The listing is not recursive: a subdirectory would appear under its own name and break the
    // equality, which fails for surplus entries as well as for absent ones.
    for (const auto& entry : fs::directory_iterator(pack())) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(AssetPack, PicturesHaveTheirSizeAnAlphaChannelAndSomethingToSee) {
    for (const Row& r : rows("picture")) {
        SCOPED_TRACE(r.name);
        SDL_Surface* s = IMG_Load(inPack(r.name).c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so p[3] below is
        // alpha whatever the file stored. An image without alpha comes out with 255 there and
        // counts as fully visible.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        auto [w, h] = sizeOf(r);
        EXPECT_EQ(rgba->w, w);
        EXPECT_EQ(rgba->h, h);
        // Shapes with a transparent surround, or an opaque backdrop; never blank.
        std::set<uint32_t> colours;
        int seen = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
            const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const uint8_t* p = row + x * 4;
                if (p[3] != 0) ++seen;
                // Collecting stops at three colours, since the check below needs only two; this
                // keeps the set tiny for large pictures. Alpha is part of the value, so one flat
                // ink on a transparent surround already counts as two.
                if (colours.size() < 3) colours.insert(uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            }
        }
        // More than a twentieth of the pixels must not be fully transparent: a 100x100 picture
        // needs at least 501.
        EXPECT_GT(seen, w * h / 20);
        // An overlay may be one flat colour, so it only has to pass the visibility check above.
        if (r.look != "overlay") {
            EXPECT_GE(colours.size(), 2u);
        }
        SDL_FreeSurface(rgba);
    }
}

TEST(AssetPack, SoundsAreMp3ClipsOfTheirLength) {
    // Clips the game cuts with a timed sound action of a fixed length.
    const std::map<std::string, double> timed = {{"road_title.mp3", 2.8}};
    std::set<std::string> timedSeen;
    // The last argument 0 keeps a driver that is already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs no sound device
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV converts clips to the format of the opened device, so lengths must be worked out
    // from the format reported here and not from that of the file.
    Mix_QuerySpec(&freq, &format, &channels);
    std::vector<Row> sounds = rows("sound");
    for (const Row& r : rows("music")) sounds.push_back(r);
    for (const Row& r : sounds) {
        SCOPED_TRACE(r.name);
        Mix_Chunk* chunk = Mix_LoadWAV(inPack(r.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Bytes divided by bytes per second. At 44100 Hz, mono, 16 bits that is 88200 per second,
        // so a clip of 2.8 seconds holds 246960 bytes.
        double seconds = chunk->alen / double(freq * channels * SDL_AUDIO_BITSIZE(format) / 8);
        EXPECT_NEAR(seconds, std::stod(r.size), 0.03);
        // Timed clips are checked against the game's figure as well as the manifest's, so changing
        // the row alone cannot shift the length unnoticed.
        if (timed.count(r.name)) {
            EXPECT_NEAR(seconds, timed.at(r.name), 0.03);
            timedSeen.insert(r.name);
        }
        int peak = 0;
        // Steps through 16-bit samples; the i + 1 bound keeps an odd last byte from being read as
        // half a sample. Widening to int before abs matters because -32768 has no positive 16-bit
        // counterpart.
        for (Uint32 i = 0; i + 1 < chunk->alen; i += 2)
            peak = std::max(peak, std::abs(int(*reinterpret_cast<const Sint16*>(chunk->abuf + i))));
        // Roughly a quarter of full scale, so a silent or very faint clip fails.
        EXPECT_GT(peak, 8000);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Without this, a timed clip that lost its manifest row would simply go unchecked.
    EXPECT_EQ(timedSeen.size(), timed.size());
}

TEST(AssetPack, ParticleFilesSuitTheirUse) {
    struct Use {
        const char* file;
        bool endless;   // the smoke runs for good; bursts end by themselves
        bool additive;  // the level's burst glows; smoke and the step sparkle, which must show on pale halls, do not
    };
    const Use uses[] = {
        {"complet.plist", false, false}, {"ToolComplet.plist", false, true}, {"factry_smok.plist", true, false}};
    for (const Use& u : uses) {
        SCOPED_TRACE(u.file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(inPack(u.file).c_str()));
        std::map<std::string, std::string> values;
        // A plist dict alternates key and value elements, so the sibling right after a key is its
        // value: a key "duration" followed by a real of -1 stores "-1". Only the top-level dict is
        // read.
        for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key")) {
            values[key.text().get()] = key.next_sibling().text().get();
        }
        for (const char* required : {"maxParticles",
                                     "duration",
                                     "emitterType",
                                     "angle",
                                     "angleVariance",
                                     "speed",
                                     "speedVariance",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "startParticleSize",
                                     "finishParticleSize",
                                     "startColorRed",
                                     "startColorAlpha",
                                     "finishColorAlpha",
                                     "gravityx",
                                     "gravityy",
                                     "radialAcceleration",
                                     "tangentialAcceleration",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName"}) {
            // Uses count because indexing the map would insert the absent key.
            EXPECT_TRUE(values.count(required)) << required;
        }
        EXPECT_GT(std::stoi(values["maxParticles"]), 0);
        EXPECT_GT(std::stod(values["particleLifespan"]), 0);
        // A duration of -1 marks an endless emitter; a burst must last more than 0 and less than 2
        // seconds.
        EXPECT_EQ(std::stod(values["duration"]) == -1, u.endless);
        if (!u.endless) {
            EXPECT_GT(std::stod(values["duration"]), 0);
            EXPECT_LT(std::stod(values["duration"]), 2);
        }
        // Blend factor 1 is GL_ONE, which adds the particle to what is behind it. The comparison
        // is on text, so the file must spell it exactly "1".
        EXPECT_EQ(values["blendFuncDestination"] == "1", u.additive);
        EXPECT_TRUE(fs::is_regular_file(inPack(values["textureFileName"]))) << values["textureFileName"];
    }
}

// Parses an atlas into region name -> (x, y, w, h), checking the page line.
std::map<std::string, SDL_Rect> atlasRegions(const std::string& file, std::string& page, int& pageW, int& pageH) {
    // page must arrive empty, since its emptiness is what marks the first non-blank line as the
    // page name. pageW and pageH are written only if a page size line is found.
    std::map<std::string, SDL_Rect> regions;
    std::ifstream in(inPack(file));
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (page.empty()) {
            page = line;
        } else if (line.rfind("size:", 0) == 0 && current.empty()) {
            // Only a size line before the first region describes the page; region sizes are
            // indented and handled further down.
            std::sscanf(line.c_str(), "size: %d,%d", &pageW, &pageH);
        } else if (line[0] != ' ' && line.find(':') == std::string::npos) {
            // An unindented line without a colon opens a region. Other page header lines contain a
            // colon and are dropped while no region is open.
            current = line;
        } else if (!current.empty()) {
            // Both patterns are tried on each line of the region. The one whose literal text does
            // not match writes nothing, so lines for other properties leave the rectangle as it
            // is, and a new entry starts as zeros.
            SDL_Rect& r = regions[current];
            std::sscanf(line.c_str(), "  xy: %d, %d", &r.x, &r.y);
            std::sscanf(line.c_str(), "  size: %d, %d", &r.w, &r.h);
        }
    }
    return regions;
}

// Comparing each later key with the first is enough: if none differs, the values never change.
// Angles 0, 5, 0 count as motion, while a single key or an empty list does not. Pass null as b for
// a timeline with one value.
bool moves(const nlohmann::json& keys, const char* a, const char* b) {
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].value(a, 0.0) != keys[0].value(a, 0.0)) return true;
        if (b && keys[i].value(b, 0.0) != keys[0].value(b, 0.0)) return true;
    }
    return false;
}

TEST(AssetPack, SkeletonsHoldEveryAnimationTheGamePlaysWithVisibleMotion) {
    const std::map<std::string, std::vector<std::string>> played = {
        {"Cleanup_Boy.json", {"Idle_M_EB", "Lipsing"}},
        {"Title_Tarnwick.json", {"Entry", "Idle", "Tap"}},
        {"Tree_1.json", {"Idle"}},
        {"Tree_2.json", {"Idle"}},
        {"Tree_4.json", {"Idle"}},
        {"Bench.json", {"Idle"}},
    };
    for (const auto& [file, animations] : played) {
        SCOPED_TRACE(file);
        std::ifstream in(inPack(file));
        // With exceptions turned off, a missing or malformed file yields a discarded value, which
        // the next line turns into a test failure.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_GT(j["skeleton"]["width"].get<double>(), 0);
        EXPECT_GT(j["skeleton"]["height"].get<double>(), 0);

        // Filled in file order while the bones are walked, so a parent is found only if it was
        // listed before its child. The completed set then serves to check the bones named by slots
        // and animations.
        std::set<std::string> bones;
        for (const auto& bone : j["bones"]) {
            if (bone.contains("parent")) {
                EXPECT_TRUE(bones.count(bone["parent"])) << "parent after child";
            }
            bones.insert(bone["name"].get<std::string>());
        }

        std::string page;
        int pageW = 0, pageH = 0;
        // Also fills page, pageW and pageH, which the picture is measured against next.
        auto regions = atlasRegions(base(file) + ".atlas", page, pageW, pageH);
        SDL_Surface* pagePicture = IMG_Load(inPack(page).c_str());
        ASSERT_NE(pagePicture, nullptr) << page;
        EXPECT_EQ(pagePicture->w, pageW);
        EXPECT_EQ(pagePicture->h, pageH);
        SDL_FreeSurface(pagePicture);

        const auto& skin = j["skins"][0];
        EXPECT_EQ(skin["name"], "default");
        for (const auto& slot : j["slots"]) {
            EXPECT_TRUE(bones.count(slot["bone"]));
            const std::string att = slot["attachment"];
            // Has to come before the lookup below: skin is const, and indexing a const JSON object
            // with an absent key is not allowed.
            ASSERT_TRUE(skin["attachments"][slot["name"].get<std::string>()].contains(att)) << att;
            const auto& a = skin["attachments"][slot["name"].get<std::string>()][att];
            // Attachment and atlas region share one name. Checking first keeps regions[att] from
            // quietly adding an empty rectangle.
            ASSERT_TRUE(regions.count(att)) << att;
            const SDL_Rect& r = regions[att];
            EXPECT_EQ(a["width"].get<int>(), r.w);
            EXPECT_EQ(a["height"].get<int>(), r.h);
            // Touching the edge is fine: x 10 with width 20 fits a page 30 wide.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= pageW && r.y + r.h <= pageH) << att;
        }

        for (const std::string& name : animations) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(j["animations"].contains(name));
            // One bone that changes in one timeline is enough for the whole animation, so bones
            // may hold still as long as something moves.
            bool motion = false;
            for (const auto& [bone, timelines] : j["animations"][name]["bones"].items()) {
                EXPECT_TRUE(bones.count(bone));
                if (timelines.contains("rotate")) motion |= moves(timelines["rotate"], "angle", nullptr);
                if (timelines.contains("translate")) motion |= moves(timelines["translate"], "x", "y");
                if (timelines.contains("scale")) motion |= moves(timelines["scale"], "x", "y");
            }
            EXPECT_TRUE(motion);
        }
    }
}

TEST(AssetPack, FontsOpenAndTheBitmapFontHasEveryPrintableLetter) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* file : {"arial.ttf", "DIGITAL DISMAY.ttf"}) {
        TTF_Font* f = TTF_OpenFont(inPack(file).c_str(), 20);
        // An expectation rather than an assertion, so the second font is still tried and TTF_Quit
        // is still reached when one fails to open.
        EXPECT_NE(f, nullptr) << file;
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();

    for (const Row& r : rows("bmfont")) {
        SCOPED_TRACE(r.name);
        std::ifstream in(inPack(r.name));
        std::string line, page;
        int scaleW = 0, scaleH = 0;
        std::set<int> ids;
        bool inside = true;
        while (std::getline(in, line)) {
            if (line.rfind("common ", 0) == 0) {
                // Parsing starts at scaleW, skipping the fields before it; scaleH must follow
                // directly.
                std::sscanf(line.substr(line.find("scaleW=")).c_str(), "scaleW=%d scaleH=%d", &scaleW, &scaleH);
            } else if (line.rfind("page ", 0) == 0) {
                // The 6 is the length of file=" and the name runs to the last quote on the line,
                // so file must be the last quoted field.
                size_t q = line.find("file=\"") + 6;
                page = line.substr(q, line.rfind('"') - q);
            } else if (line.rfind("char id=", 0) == 0) {
                int id, x, y, w, h;
                std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h);
                ids.insert(id);
                // Needs the common line to come before the glyph lines, because the bounds are
                // still 0 until it has been read. One glyph outside the page clears the flag for
                // good.
                inside &= x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH;
            }
        }
        // Ties the page named inside the font file to the manifest's text column, the same name
        // the listing test expects in the pack.
        EXPECT_EQ(page, r.text);
        SDL_Surface* s = IMG_Load(inPack(page).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, scaleW);
        EXPECT_EQ(s->h, scaleH);
        SDL_FreeSurface(s);
        EXPECT_TRUE(inside);
        // Codes 32 to 126 are the printable ASCII characters, 95 in all with the space included.
        for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << char(c);
    }
}

}  // namespace
