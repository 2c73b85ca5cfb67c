#include "engine/render/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"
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
        if (v < line.size() && line[v] == '"') {
            end = line.find('"', v + 1);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v + 1, end - v - 1);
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

float number(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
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
        if (f && f->initWithDescription(*text, dir, imageOffset)) font = f;
        if (f) f->release();
        if (!font) logWarning("Font: \"%s\" describes no characters; its text is not drawn", file.c_str());
    }
    c[key] = font;
    return font.get();
}

void BitmapFont::purgeCache() { cache().clear(); }

bool BitmapFont::initWithDescription(const std::string& text, const std::string& dir, const Vec2& off) {
    std::istringstream in(text);
    std::string line;
    std::map<int, Texture2D*> pages;
    struct Pending {
        char32_t id;
        int page;
        Glyph g;
    };
    std::vector<Pending> chars;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        auto f = fields(line);
        if (tag == "common") {
            _lineHeight = number(f, "lineHeight");
        } else if (tag == "page") {
            Texture2D* t = TextureCache::getInstance()->addImage(dir + f["file"]);
            _pages.emplace_back(t);
            pages[static_cast<int>(number(f, "id"))] = t;
        } else if (tag == "char") {
            Pending p{static_cast<char32_t>(number(f, "id")), static_cast<int>(number(f, "page")), {}};
            const float w = number(f, "width"), h = number(f, "height");
            p.g.rect = Rect(number(f, "x") + off.x, number(f, "y") + off.y, w, h);
            p.g.offset = Vec2(number(f, "xoffset"), number(f, "yoffset"));
            p.g.advance = number(f, "xadvance");
            chars.push_back(p);
        } else if (tag == "kerning") {
            _kerning[{static_cast<char32_t>(number(f, "first")), static_cast<char32_t>(number(f, "second"))}] =
                number(f, "amount");
        }
    }
    for (Pending& p : chars) {
        auto page = pages.find(p.page);
        if (page != pages.end() && !p.g.rect.isEmpty()) p.g.page = page->second;
        _glyphs[p.id] = p.g;
    }
    return !_glyphs.empty();
}

const Glyph* BitmapFont::getGlyph(char32_t c) {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::getKerning(char32_t left, char32_t right) {
    auto it = _kerning.find({left, right});
    return it == _kerning.end() ? 0.0f : it->second;
}

}  // namespace engine
