/*
 * Turns a text font description into glyphs, kerning pairs and page textures, and shares the
 * resulting fonts through a cache. get() builds the cache key, reads the file and hands its text
 * to initWithDescription(), which splits each line with fields() and converts values with number()
 * and whole(). Characters wait in a list until all lines are read, then become the glyphs that
 * getGlyph() finds. The cache map has no lock, so get() and purgeCache() must not overlap between
 * threads.
 */
#include "engine/render/BitmapFont.h"

#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::map<std::string, RefPtr<BitmapFont>>& cache() {
    static std::map<std::string, RefPtr<BitmapFont>> c;
    return c;
}

// key=value pairs after the line's tag; values may be quoted.
std::unordered_map<std::string, std::string> fields(const std::string& line) {
    std::unordered_map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1, end;
        std::string value;
        // A quoted value may contain spaces: file="my font.png" gives my font.png, where the
        // unquoted branch would stop at the space.
        if (v < line.size() && line[v] == '"') {
            end = line.find('"', v + 1);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v + 1, end - v - 1);
            // Steps past the closing quote; when that quote is missing, end passes the line's size
            // and the loop stops.
            ++end;
        } else {
            end = line.find(' ', v);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v, end - v);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

using Fields = std::unordered_map<std::string, std::string>;

// Far more pages than any font has.
constexpr long long kMaxPage = 0xFFFF;
constexpr long long kMaxCodePoint = 0x10FFFF;

// A field missing from the line reads as 0; one that is there must be a
// number a float can hold. Nothing marks the line as bad.
std::optional<float> number(const Fields& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0.0f;
    const std::optional<double> v = parseNumber(it->second);
    return v ? toFloat(*v) : std::nullopt;
}

// Like number(), but for identifiers: the value must lie from 0 to hi, and a missing field reads
// as 0.
std::optional<long long> whole(const Fields& f, const char* key, long long hi) {
    auto it = f.find(key);
    if (it == f.end()) return 0;
    const std::optional<double> v = parseNumber(it->second);
    return v ? toWhole(*v, 0, hi) : std::nullopt;
}

}  // namespace

BitmapFont* BitmapFont::get(const std::string& file, const Vec2& imageOffset) {
    const std::string key = file + "@" + std::to_string(imageOffset.x) + "," + std::to_string(imageOffset.y);
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second.get();
    RefPtr<BitmapFont> font;
    auto text = FileUtils::getInstance()->getStringFromFile(file);
    if (!text) {
        logWarning("Font: cannot find \"%s\"; its text is not drawn", file.c_str());
    } else {
        const size_t slash = file.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
        auto* f = new (std::nothrow) BitmapFont();
        if (f && f->initWithDescription(*text, dir, imageOffset, file)) font = f;
        // Drops the reference from new: font holds its own after a success, and a failed object is
        // freed here.
        if (f) f->release();
        if (!font) logWarning("Font: \"%s\" describes no characters; its text is not drawn", file.c_str());
    }
    // Stored even when null, so a bad file is read and logged once until purgeCache().
    c[key] = font;
    return font.get();
}

// Also forgets failures, so a missing file is looked up again. A font that nobody else retains
// dies here, along with raw pointers from get().
void BitmapFont::purgeCache() { cache().clear(); }

bool BitmapFont::initWithDescription(const std::string& text, const std::string& dir, const Vec2& off,
                                     const std::string& name) {
    std::istringstream in(text);
    std::string line;
    std::map<long long, Texture2D*> pages;
    struct Pending {
        char32_t id;
        long long page;
        Glyph g;
    };
    std::vector<Pending> chars;
    int badLines = 0;
    while (std::getline(in, line)) {
        // CRLF files leave a carriage return that would otherwise stick to the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const Fields f = fields(line);
        if (tag == "common") {
            const auto lineHeight = number(f, "lineHeight");
            if (lineHeight)
                _lineHeight = *lineHeight;
            else
                ++badLines;
        } else if (tag == "page") {
            const auto id = whole(f, "id", kMaxPage);
            auto file = f.find("file");
            if (!id) {
                ++badLines;
                continue;
            }
            Texture2D* t = TextureCache::getInstance()->addImage(dir + (file == f.end() ? "" : file->second));
            // Keeps the texture alive for the glyphs, which store only a raw pointer to it.
            _pages.emplace_back(t);
            pages[*id] = t;
        } else if (tag == "char") {
            const auto id = whole(f, "id", kMaxCodePoint), page = whole(f, "page", kMaxPage);
            const auto x = number(f, "x"), y = number(f, "y"), w = number(f, "width"), h = number(f, "height");
            const auto dx = number(f, "xoffset"), dy = number(f, "yoffset"), advance = number(f, "xadvance");
            if (!id || !page || !x || !y || !w || !h || !dx || !dy || !advance || *w < 0 || *h < 0) {
                ++badLines;
                continue;
            }
            Pending p{static_cast<char32_t>(*id), *page, {}};
            p.g.rect = Rect(*x + off.x, *y + off.y, *w, *h);
            p.g.offset = Vec2(*dx, *dy);
            p.g.advance = *advance;
            // The page stays a number for now, since its page line may come later in the text.
            chars.push_back(p);
        } else if (tag == "kerning") {
            const auto first = whole(f, "first", kMaxCodePoint), second = whole(f, "second", kMaxCodePoint);
            const auto amount = number(f, "amount");
            if (!first || !second || !amount) {
                ++badLines;
                continue;
            }
            // The order counts: the pair (A, V) says nothing about (V, A).
            _kerning[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] = *amount;
        }
    }
    if (badLines > 0) logWarning("Font: \"%s\": %d lines with a number out of range skipped", name.c_str(), badLines);
    for (Pending& p : chars) {
        auto page = pages.find(p.page);
        // An unknown page or an empty rect leaves the glyph's page null, so it still advances the
        // pen but draws nothing. A repeated id keeps the last line's glyph.
        if (page != pages.end() && !p.g.rect.isEmpty()) p.g.page = page->second;
        _glyphs[p.id] = p.g;
    }
    return !_glyphs.empty();
}

// The pointer leads into _glyphs, so it must not outlive the font.
const Glyph* BitmapFont::getGlyph(char32_t c) {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::getKerning(char32_t left, char32_t right) {
    auto it = _kerning.find({left, right});
    return it == _kerning.end() ? 0.0f : it->second;
}

}  // namespace engine
