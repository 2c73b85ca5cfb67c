/*
 * Reads tab-separated asset tables into Rows and checks their fields as far as the kind calls for.
 * readManifest settles which tables to read; readTable goes through one table line by line and
 * stops at the first bad row. One set of names is passed to every readTable call, which is what
 * keeps a name unique across a whole folder. After a failure, rows accepted earlier stay in the
 * caller's vector.
 */
#include "Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace pack {

namespace {

// An empty field between two tabs is kept, so columns do not shift. Nothing after a final tab
// yields no part, though: a row whose seventh field is blank counts as 6 and is refused by
// readTable.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}

// "640x480" gives 640 and 480. stoi throws on missing digits and on overflow, so both end up as a
// plain false.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(s.substr(0, x));
        h = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w > 0 && h > 0;
}

}  // namespace

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, ',')) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

namespace {

bool readTable(const std::string& path, std::set<std::string>& names, std::vector<Row>& rows, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    static const std::set<std::string> kKinds = {"picture", "skeleton", "sound", "music", "particle", "font", "bmfont"};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<std::string> f = splitTabs(line);
        if (f.size() != 7) return fail("expected 7 tab-separated fields, found " + std::to_string(f.size()));
        Row r;
        r.file = path;
        r.line = number;
        r.name = f[0], r.kind = f[1], r.size = f[2], r.look = f[3], r.colourText = f[4], r.text = f[5], r.shows = f[6];
        if (!kKinds.count(r.kind)) return fail("unknown kind '" + r.kind + "'");
        if (!names.insert(r.name).second) return fail("duplicate name '" + r.name + "'");
        // Particle and font rows match neither branch, so their size text is kept unchecked.
        if (r.kind == "picture" || r.kind == "skeleton") {
            if (!parseSize(r.size, r.width, r.height)) return fail("size must be WxH");
        } else if (r.kind == "sound" || r.kind == "music" || r.kind == "bmfont") {
            try {
                r.seconds = std::stof(r.size);
            } catch (...) {
                return fail("size must be a number");
            }
            if (r.seconds <= 0) return fail("size must be positive");
        }
        if (r.colourText != "-" && !Colour::parse(r.colourText, r.colour)) return fail("colour must be #rrggbb[aa]");
        rows.push_back(r);
    }
    return true;
}

}  // namespace

bool readManifest(const std::string& path, std::vector<Row>& rows, std::string& error) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return readTable(path, names, rows, error);
    std::vector<fs::path> tables;
    for (const fs::directory_entry& e : fs::directory_iterator(path, ec)) {
        if (e.is_regular_file(ec) && e.path().extension() == ".tsv") tables.push_back(e.path());
    }
    // A folder that cannot be opened gives an iterator already at its end, so this test must come
    // before the one for an empty list to report the real reason.
    if (ec) {
        error = "cannot list " + path + ": " + ec.message();
        return false;
    }
    if (tables.empty()) {
        error = path + " holds no .tsv table";
        return false;
    }
    // Directory order is unspecified; sorting fixes the row order and which of two duplicates gets
    // reported.
    std::sort(tables.begin(), tables.end());
    for (const fs::path& table : tables) {
        if (!readTable(table.string(), names, rows, error)) return false;
    }
    return true;
}

}  // namespace pack
