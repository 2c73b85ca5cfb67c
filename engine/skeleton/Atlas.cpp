/*
 * Reads a text atlas into pages and regions, then loads the page pictures and works out where each
 * region lies on its page. Parsing goes line by line: a blank line makes the next line a page
 * name, a line without a colon starts a region, and a line with one sets a field of the current
 * region, or of the page before its first region. Texture coordinates come last, because they
 * divide by page sizes that may only be known once the picture is loaded.
 */
#include "engine/skeleton/Atlas.h"

#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Carriage returns are stripped too, so files with Windows line endings parse alike and a line
// holding only blanks counts as empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Beyond any page a device takes, and small enough that a position plus a
// size never overflows.
constexpr long long kMaxCoordinate = 1 << 20;

// "2, 4" -> {2, 4}; nothing when an item is not a whole number in range.
std::optional<std::vector<int>> numbers(const std::string& value) {
    std::vector<int> out;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) {
        const std::optional<double> v = parseNumber(item);
        // One bad item rejects the whole list, so a field is never half applied. An empty value is
        // not an error: it gives an empty list, whose numbers read as 0.
        const std::optional<long long> n = v ? toWhole(*v, -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
        if (!n) return std::nullopt;
        out.push_back(static_cast<int>(*n));
    }
    return out;
}

// Missing numbers read as 0.
int at(const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : 0; }

bool isNumberField(const std::string& key) {
    return key == "xy" || key == "size" || key == "orig" || key == "offset" || key == "bounds" || key == "offsets";
}

// Here "bounds" joins "xy" and "size" in one line, and "offsets" joins "offset" and "orig". Other
// keys are ignored.
void readRegionField(AtlasRegion& r, const std::string& key, const std::string& value, const std::vector<int>& n) {
    if (key == "rotate") {
        // Older exports write true/false, newer ones the angle; only a
        // quarter turn is something packers produce for skeletons.
        r.rotate = value == "true" || value == "90";
    } else if (key == "xy") {
        r.x = at(n, 0);
        r.y = at(n, 1);
    } else if (key == "size") {
        r.width = at(n, 0);
        r.height = at(n, 1);
    } else if (key == "orig") {
        r.originalWidth = at(n, 0);
        r.originalHeight = at(n, 1);
    } else if (key == "offset") {
        r.offsetX = at(n, 0);
        r.offsetY = at(n, 1);
    } else if (key == "bounds") {
        r.x = at(n, 0);
        r.y = at(n, 1);
        r.width = at(n, 2);
        r.height = at(n, 3);
    } else if (key == "offsets") {
        r.offsetX = at(n, 0);
        r.offsetY = at(n, 1);
        r.originalWidth = at(n, 2);
        r.originalHeight = at(n, 3);
    }
}

}  // namespace

std::unique_ptr<Atlas> Atlas::createWithFile(const std::string& atlasFile) {
    auto text = FileUtils::getInstance()->getStringFromFile(atlasFile);
    if (!text) {
        logWarning("Skeleton: cannot find the atlas \"%s\"", atlasFile.c_str());
        return nullptr;
    }
    // The slash stays in the directory, as the picture name is appended directly: "ui/hero.atlas"
    // gives "ui/". Without a slash the prefix is empty.
    size_t slash = atlasFile.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : atlasFile.substr(0, slash + 1);
    auto atlas = createWithText(*text, dir, atlasFile);
    if (!atlas) logWarning("Skeleton: the atlas \"%s\" holds no page", atlasFile.c_str());
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createWithText(const std::string& text, const std::string& dir, const std::string& name) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    if (!atlas->parse(text, dir, name)) return nullptr;
    return atlas;
}

bool Atlas::parse(const std::string& text, const std::string& dir, const std::string& name) {
    std::stringstream in(text);
    std::string raw;
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool pageNext = true;  // a blank line ends a page; the next line names a new one
    int badLines = 0;
    while (std::getline(in, raw)) {
        const std::string line = trim(raw);
        if (line.empty()) {
            pageNext = true;
            continue;
        }
        const size_t colon = line.find(':');
        // This is tested before the colon, so a page name may contain one. Repeated or trailing
        // blank lines just set the flag again and create no empty page.
        if (pageNext) {
            _pages.push_back(std::make_unique<AtlasPage>());
            page = _pages.back().get();
            page->name = line;
            // Until a region is named, the fields that follow belong to the new page.
            region = nullptr;
            pageNext = false;
        } else if (colon != std::string::npos) {
            const std::string key = trim(line.substr(0, colon));
            const std::string value = trim(line.substr(colon + 1));
            std::optional<std::vector<int>> n;
            if (isNumberField(key) && !(n = numbers(value))) {
                ++badLines;
            } else if (region) {
                readRegionField(*region, key, value, n ? *n : std::vector<int>{});
            } else if (key == "size") {
                // The list is set here: "size" is a number field, and a failed parse took the
                // first branch.
                page->width = at(*n, 0);
                page->height = at(*n, 1);
            }
        } else {
            _regions.emplace_back();
            // Adding a region may move the earlier ones in memory, so the pointer is taken afresh
            // each time.
            region = &_regions.back();
            region->name = line;
            region->page = page;
        }
    }
    if (badLines > 0)
        logWarning("Skeleton: the atlas \"%s\": %d lines with a number out of range skipped", name.c_str(), badLines);
    if (_pages.empty()) return false;

    for (auto& p : _pages) {
        p->texture = TextureCache::getInstance()->addImage(dir + p->name);
        // If either declared size is missing, both come from the picture, which also keeps the
        // divisions below away from zero for a picture that has a size.
        if (p->width <= 0 || p->height <= 0) {
            p->width = p->texture->getPixelsWide();
            p->height = p->texture->getPixelsHigh();
        }
    }
    for (AtlasRegion& r : _regions) {
        // Without an original size the picture counts as untrimmed.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const float pw = static_cast<float>(r.page->width), ph = static_cast<float>(r.page->height);
        // A region 30 wide and 10 high that is stored turned covers a box 10 wide and 30 high on
        // the page.
        const int boxW = r.rotate ? r.height : r.width;
        const int boxH = r.rotate ? r.width : r.height;
        // On a page 128 wide, a box at x 32 that is 32 wide spans 0.25 to 0.5.
        r.u = r.x / pw;
        r.v = r.y / ph;
        r.u2 = (r.x + boxW) / pw;
        r.v2 = (r.y + boxH) / ph;
    }
    return true;
}

// Searches in file order, so the first of several regions with one name is found. The pointer
// stays valid as long as the atlas, whose regions do not change after parsing.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& r : _regions)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
