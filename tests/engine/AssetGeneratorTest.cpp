// The pack generator run as the build runs it, on rows of the real manifest.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

std::vector<std::vector<std::string>> manifestRows() {
    std::vector<fs::path> tables;
    for (const auto& e : fs::directory_iterator(CLEANUP_MANIFEST_DIR))
        if (e.path().extension() == ".tsv") tables.push_back(e.path());
    std::sort(tables.begin(), tables.end());
    std::vector<std::vector<std::string>> rows;
    for (const fs::path& t : tables) {
        std::ifstream in(t);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
            if (f.size() >= 7) rows.push_back(f);
        }
    }
    return rows;
}

std::string joined(const std::vector<std::string>& f) {
    std::string s;
    for (size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
    return s + "\n";
}

// How far the picture is from its own mirror images, left to right and top
// to bottom: the largest difference of any channel, alpha-weighted colour.
int asymmetry(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << path;
    if (!loaded) return 255;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto at = [&](int x, int y, int c) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return c == 3 ? int(p[3]) : int(p[c]) * p[3] / 255;
    };
    int worst = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            for (int c = 0; c < 4; ++c) {
                worst = std::max(worst, std::abs(at(x, y, c) - at(s->w - 1 - x, y, c)));
                worst = std::max(worst, std::abs(at(x, y, c) - at(x, s->h - 1 - y, c)));
            }
        }
    }
    SDL_FreeSurface(s);
    return worst;
}

// Captions are a developer's view, and even then never on a particle
// texture: drawn dozens of times over each other, a name turns to noise.
// Particle textures are round (a puff, a star), so any text written on one
// breaks its mirror symmetry; a round picture that is no particle texture
// shows that captions were on and that the test sees them.
TEST(AssetGenerator, CaptionsNeverLandOnParticleTextures) {
    const auto rows = manifestRows();
    std::set<std::string> textures;
    for (const auto& f : rows)
        if (f[1] == "particle") textures.insert(f[5]);
    ASSERT_FALSE(textures.empty());
    std::string table;
    for (const auto& f : rows)
        if ((f[1] == "particle" && textures.count(f[5])) || textures.count(f[0])) table += joined(f);
    table += "captioned_puff.png\tpicture\t64x64\tpuff\t#ffffff\t-\ta round picture that is no particle texture\n";
    ScratchDir dir;
    dir.write("manifest/parts.tsv", table);
    const std::string command = std::string("\"") + CLEANUP_ASSET_GENERATOR + "\" --captions \"" +
                                dir.file("manifest") + "\" \"" + dir.file("pack") + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_GT(asymmetry(dir.file("pack/captioned_puff.png")), 60) << "no caption drawn at all";
    for (const std::string& t : textures) {
        SCOPED_TRACE(t);
        EXPECT_LE(asymmetry(dir.file("pack/" + t)), 8);
    }
}

}  // namespace
