// Turns the manifest (assets/manifest/, a folder of tables) into the
// placeholder asset pack:
//   asset_generator [--captions] <manifest folder or table> <pack dir>
// --captions writes each picture's file name on it, for a developer finding
// which file is which on screen; never on particle textures, which are
// drawn dozens of times over each other.
// The pack directory is emptied first, so it holds exactly what the manifest
// names (plus the files those imply: skeleton atlases and pages, the bitmap
// font's page) and the manifest's rows as one table, manifest.tsv.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "Canvas.h"
#include "Fonts.h"
#include "Looks.h"
#include "Manifest.h"
#include "Particles.h"
#include "Skeleton.h"
#include "Sound.h"

namespace fs = std::filesystem;
using namespace pack;

namespace {

const char* kRegular = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char* kBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

std::string orEmpty(const std::string& s) { return s == "-" ? "" : s; }

struct Names {
    std::set<std::string> all, particleTextures;
};

bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot copy " + from + ": " + ec.message();
    return !ec;
}

// Uncaptioned pictures already saved, by what they are drawn from: many rows
// (litter pieces, slots, shadows) ask for the same picture, and a copy of the
// first file serves the others.
using Drawn = std::map<std::string, std::string>;

bool build(const Row& r, const fs::path& out, const Names& names, bool captions, Drawn& drawn, std::string& error) {
    const std::string path = (out / r.name).string();
    if (r.kind == "picture") {
        const bool captioned = captions && !names.particleTextures.count(r.name);
        const std::string from = r.size + '\t' + r.look + '\t' + r.colourText + '\t' + r.text;
        if (auto done = drawn.find(from); !captioned && done != drawn.end()) return copyFile(done->second, path, error);
        Canvas c(r.width, r.height);
        if (!drawLook(c, {0, 0, float(r.width), float(r.height)}, r.look, r.colour, orEmpty(r.text))) {
            error = "unknown look '" + r.look + "'";
            return false;
        }
        if (captioned) drawName(c, r.name);
        if (!c.savePng(path))
            error = "cannot save " + path;
        else if (!captioned)
            drawn.emplace(from, path);
    } else if (r.kind == "skeleton") {
        if (r.name.size() < 6 || r.name.substr(r.name.size() - 5) != ".json") {
            error = "a skeleton is named <base>.json";
            return false;
        }
        return writeSkeleton(out.string(), r.name.substr(0, r.name.size() - 5), r.look, r.width, r.height, r.colour,
                             r.text, captions, error);
    } else if (r.kind == "sound" || r.kind == "music") {
        std::vector<float> notes;
        for (const std::string& n : splitList(r.look)) notes.push_back(std::stof(n));
        if (notes.empty() || !writeMp3(path, toneSamples(notes, r.seconds))) error = "cannot encode " + r.name;
    } else if (r.kind == "particle") {
        if (!names.all.count(r.text)) {
            error = "texture '" + r.text + "' has no row";
            return false;
        }
        if (!writeParticlePlist(path, r.look, r.colour, r.text)) error = "unknown particle style '" + r.look + "'";
    } else if (r.kind == "font") {
        copyFile(r.look, path, error);
    } else if (r.kind == "bmfont") {
        return writeBitmapFont(out.string(), r.name, r.text, r.look, static_cast<int>(r.seconds), error);
    }
    return error.empty();
}

// The rows the pack was made from, as one table, for the tests to read.
bool writeJoinedManifest(const std::vector<Row>& rows, const fs::path& path) {
    std::ofstream table(path);
    for (const Row& r : rows) {
        table << r.name << '\t' << r.kind << '\t' << r.size << '\t' << r.look << '\t' << r.colourText << '\t' << r.text
              << '\t' << r.shows << '\n';
    }
    table.close();
    if (!table) std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(table);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool captions = !args.empty() && args[0] == "--captions";
    if (captions) args.erase(args.begin());
    if (args.size() != 2) {
        std::cerr << "usage: asset_generator [--captions] <manifest folder or table> <pack dir>\n";
        return 2;
    }
    std::vector<Row> rows;
    std::string error;
    if (!readManifest(args[0], rows, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const fs::path out = args[1];
    std::error_code ec;
    // Only an earlier pack (it has its manifest copy) or an empty directory is cleared.
    if (fs::exists(out, ec) && !fs::exists(out / "manifest.tsv", ec) && !fs::is_empty(out, ec)) {
        std::cerr << out << " is not an asset pack; not clearing it\n";
        return 1;
    }
    fs::remove_all(out, ec);
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    if (!openFonts(kRegular, kBold)) {
        std::cerr << "cannot open " << kRegular << "\n";
        return 1;
    }
    Names names;
    for (const Row& r : rows) {
        names.all.insert(r.name);
        if (r.kind == "particle") names.particleTextures.insert(r.text);
    }
    int failures = 0;
    Drawn drawn;
    for (const Row& r : rows) {
        std::string why;
        if (!build(r, out, names, captions, drawn, why)) {
            std::cerr << r.file << ":" << r.line << ": " << r.name << ": " << why << "\n";
            ++failures;
        }
    }
    closeFonts();
    SDL_Quit();
    if (failures) return 1;
    // Written last: it marks a complete pack for the build and for the next run.
    return writeJoinedManifest(rows, out / "manifest.tsv") ? 0 : 1;
}
