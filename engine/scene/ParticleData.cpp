/*
 * Turns a particle editor's property list into a shared, read-only emitter description, parsed
 * once per file name. On a cache miss in load, the text is flattened into a key-to-text
 * dictionary, each setting is looked up with a default, and the blend and the picture are resolved
 * last. Settings pass through one float check, so odd numbers end as defaults or clamped values. A
 * missing file or a dictionary without a particle count gives null, while a bad blend or picture
 * only logs a warning and leaves a usable description.
 */
#include "engine/scene/ParticleData.h"

#include <zlib.h>
#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The top-level dictionary of a property list, every value kept as text:
// numbers as written, booleans as "1" and "0".
using PlistDict = std::unordered_map<std::string, std::string>;

std::optional<float> floatOf(const std::string& text) {
    const std::optional<double> v = parseNumber(text);
    return v ? toFloat(*v) : std::nullopt;
}

// Numbers that are not finite, or that no float holds ("nan", "inf",
// "1e999"), are left out and counted in `dropped`: the key then reads as
// its default.
std::optional<PlistDict> parsePlist(const std::string& text, int& dropped) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return std::nullopt;
    PlistDict out;
    // Takes the element right after each key as its value, so keys and values must alternate. A
    // key that comes twice keeps its later value, unless that one was dropped.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string kind = value.name();
        // Booleans become digits so that number can read them: a true rotationIsDir comes back as
        // 1. Only real and integer elements are checked here; other kinds are stored as they are.
        if (kind == "true" || kind == "false")
            out[key.text().get()] = kind == "true" ? "1" : "0";
        else if ((kind == "real" || kind == "integer") && !floatOf(value.text().get()))
            ++dropped;
        else
            out[key.text().get()] = value.text().get();
    }
    return out;
}

// Gives the fallback for an absent key and also for text that is no number, since parsePlist keeps
// string elements without checking them.
float number(const PlistDict& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    return floatOf(it->second).value_or(fallback);
}

// Whole numbers are range-checked as floats first: a corrupt file may hold
// anything, and casting an out-of-range float is undefined.
int wholeNumber(const PlistDict& d, const char* key, int fallback, int lo, int hi) {
    // For maxParticles, with the range 0 to 10000, "1e9" gives 10000, "-5" gives 0 and "12.9" is
    // cut to 12.
    const float v = number(d, key, static_cast<float>(fallback));
    if (!(v >= static_cast<float>(lo))) return lo;  // also catches NaN
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// Reads keys such as startColorRed. Each absent channel takes the fallback by itself, so a start
// colour that names only red still gets full alpha.
Color4F color(const PlistDict& d, const std::string& prefix, float fallback) {
    return {number(d, (prefix + "Red").c_str(), fallback), number(d, (prefix + "Green").c_str(), fallback),
            number(d, (prefix + "Blue").c_str(), fallback), number(d, (prefix + "Alpha").c_str(), fallback)};
}

std::optional<BlendFactor> blendFactor(int gl) {
    switch (static_cast<BlendFactor>(gl)) {
        case BlendFactor::Zero:
        case BlendFactor::One:
        case BlendFactor::SrcColor:
        case BlendFactor::OneMinusSrcColor:
        case BlendFactor::SrcAlpha:
        case BlendFactor::OneMinusSrcAlpha:
        case BlendFactor::DstAlpha:
        case BlendFactor::OneMinusDstAlpha:
        case BlendFactor::DstColor:
        case BlendFactor::OneMinusDstColor: return static_cast<BlendFactor>(gl);
    }
    return std::nullopt;
}

// Gathers six bits per character and writes three bytes for every four characters. Padding may be
// left out, as the leftover count alone tells how many bytes remain. An unknown character fails
// the whole text.
std::optional<std::vector<uint8_t>> base64Decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;  // editors wrap long lines
        int v = value(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries six bits, too few for a byte, so the text must have been cut.
    if (count == 1) return std::nullopt;
    // Two characters hold one byte and four spare bits. For "TQ==" the values 19 and 16 give 1232,
    // and 1232 >> 4 is 77, the letter M.
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return out;
}

// Editors gzip the embedded picture; zlib streams are accepted as well.
std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& in) {
    // Looked at only when the buffer is full, so it stops further growth instead of capping the
    // size exactly: a buffer just below it may still double once.
    constexpr size_t kLimit = 64u << 20;  // no real particle picture comes near this
    z_stream zs{};
    // 15 asks for the largest window, and the added 32 makes zlib detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out(in.size() * 4 + 1024);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    // Runs while inflate makes progress. Truncated input ends in Z_BUF_ERROR, damaged input in
    // another error, and a full buffer at the limit leaves rc at Z_OK; none of these is
    // Z_STREAM_END, so the check after the loop refuses them.
    while (rc == Z_OK) {
        if (zs.total_out == out.size()) {
            if (out.size() >= kLimit) break;
            out.resize(out.size() * 2);
        }
        // Set again each round, because a resize may have moved the buffer; total_out marks how
        // far the output has come.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    const size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

// Held to the renderer's texture limit as any picture file is.
Texture2D* embeddedTexture(const std::string& data, const std::string& name, std::string& why) {
    auto packed = base64Decode(data);
    if (!packed) {
        why = "not base64";
        return nullptr;
    }
    auto image = inflateData(*packed);
    // Bytes that do not inflate are passed on as they are, so a picture embedded without
    // compression can load too.
    return Texture2D::createFromImageData(image ? *image : *packed, name, &why);
}

// A picture named next to the plist wins over the same name elsewhere on
// the search path, as editors save the two side by side.
std::string besideFile(const std::string& plistPath, const std::string& picture) {
    // "fx/fire.plist" with "spark.png" gives "fx/spark.png". An absolute picture name, or a plist
    // path without a directory, gives the empty string, which sends resolveTexture on to its next
    // choice.
    const size_t slash = plistPath.find_last_of('/');
    if (slash == std::string::npos || picture.empty() || picture[0] == '/') return "";
    std::string candidate = plistPath.substr(0, slash + 1) + picture;
    return FileUtils::getInstance()->isFileExist(candidate) ? candidate : "";
}

// A file picture when there is one, else the embedded picture, else the
// placeholder the texture cache gives for a missing name.
RefPtr<Texture2D> resolveTexture(const PlistDict& d, const std::string& file, const std::string& fullPath) {
    auto get = [&](const char* key) {
        auto it = d.find(key);
        return it == d.end() ? std::string() : it->second;
    };
    const std::string picture = get("textureFileName");
    const std::string embedded = get("textureImageData");
    FileUtils* fu = FileUtils::getInstance();
    std::string beside = besideFile(fullPath, picture);
    if (!beside.empty()) return TextureCache::getInstance()->addImage(beside);
    if (!picture.empty() && fu->isFileExist(picture)) return TextureCache::getInstance()->addImage(picture);
    if (!embedded.empty()) {
        std::string why;
        if (Texture2D* t = embeddedTexture(embedded, file + ":" + picture, why)) return t;
        logWarning("Particles: the embedded picture of \"%s\" cannot be decoded (%s); drawing plain squares",
                   file.c_str(), why.c_str());
        return nullptr;
    }
    if (!picture.empty()) return TextureCache::getInstance()->addImage(picture);
    logWarning("Particles: \"%s\" names no picture; drawing plain squares", file.c_str());
    return nullptr;
}

// The two factors stand or fall together: a known source beside an unknown destination is not
// kept. An absent key is no error and takes its side of the default blend.
BlendFunc readBlend(const PlistDict& d, const std::string& file) {
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    auto factor = [&](const char* key, BlendFactor fallback) {
        // The range is wider than the factor numbers, so a wild value is clamped to one that
        // blendFactor refuses and not to a real factor.
        return blendFactor(wholeNumber(d, key, static_cast<int>(fallback), -1, 0xFFFF));
    };
    auto src = factor("blendFuncSource", blend.src);
    auto dst = factor("blendFuncDestination", blend.dst);
    if (!src || !dst) {
        logWarning("Particles: \"%s\" has an unknown blend factor; blending by alpha", file.c_str());
        return blend;
    }
    return {*src, *dst};
}

std::shared_ptr<const ParticleData> build(const PlistDict& d, const std::string& file, const std::string& fullPath) {
    auto data = std::make_shared<ParticleData>();
    ParticleData& p = *data;
    p.totalParticles = wholeNumber(d, "maxParticles", 0, 0, ParticleData::kMaxParticles);
    if (number(d, "maxParticles") > static_cast<float>(ParticleData::kMaxParticles))
        logWarning("Particles: \"%s\" asks for more than %d particles; keeping %d", file.c_str(),
                   ParticleData::kMaxParticles, ParticleData::kMaxParticles);
    p.duration = number(d, "duration", ParticleData::kDurationInfinity);
    p.mode = number(d, "emitterType") == 1 ? ParticleData::EmitterMode::RADIUS : ParticleData::EmitterMode::GRAVITY;
    p.angle = number(d, "angle");
    p.angleVar = number(d, "angleVariance");
    p.life = number(d, "particleLifespan");
    p.lifeVar = number(d, "particleLifespanVariance");
    p.startSize = number(d, "startParticleSize");
    p.startSizeVar = number(d, "startParticleSizeVariance");
    // An absent finish size reads as 0, so the particles shrink to nothing; the start size is kept
    // only when the file says -1.
    p.endSize = number(d, "finishParticleSize");
    p.endSizeVar = number(d, "finishParticleSizeVariance");
    p.startSpin = number(d, "rotationStart");
    p.startSpinVar = number(d, "rotationStartVariance");
    p.endSpin = number(d, "rotationEnd");
    p.endSpinVar = number(d, "rotationEndVariance");
    p.startColor = color(d, "startColor", 1);
    p.startColorVar = color(d, "startColorVariance", 0);
    p.endColor = color(d, "finishColor", 1);
    p.endColorVar = color(d, "finishColorVariance", 0);
    p.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    p.posVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    p.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    p.speed = number(d, "speed");
    p.speedVar = number(d, "speedVariance");
    p.radialAccel = number(d, "radialAcceleration");
    p.radialAccelVar = number(d, "radialAccelVariance");
    p.tangentialAccel = number(d, "tangentialAcceleration");
    p.tangentialAccelVar = number(d, "tangentialAccelVariance");
    p.rotationIsDir = number(d, "rotationIsDir") != 0;
    // The editors call the start radius the maximum and the end radius the minimum.
    p.startRadius = number(d, "maxRadius");
    p.startRadiusVar = number(d, "maxRadiusVariance");
    p.endRadius = number(d, "minRadius");
    p.endRadiusVar = number(d, "minRadiusVariance");
    p.rotatePerSecond = number(d, "rotatePerSecond");
    p.rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    p.blend = readBlend(d, file);
    p.texture = resolveTexture(d, file, fullPath);
    return data;
}

std::shared_ptr<const ParticleData> parseFile(const std::string& file) {
    FileUtils* fu = FileUtils::getInstance();
    auto text = fu->getStringFromFile(file);
    if (!text) {
        logWarning("Particles: cannot find \"%s\"; the system stays empty", file.c_str());
        return nullptr;
    }
    int dropped = 0;
    auto dict = parsePlist(*text, dropped);
    // The particle count marks a plist as a particle file. A count that parsePlist dropped, such
    // as "nan", is absent from the dictionary and so is refused here as well.
    if (!dict || dict->count("maxParticles") == 0) {
        logWarning("Particles: \"%s\" is not a particle plist; the system stays empty", file.c_str());
        return nullptr;
    }
    if (dropped > 0)
        logWarning("Particles: \"%s\" holds %d numbers out of a float's range; reading their defaults", file.c_str(),
                   dropped);
    return build(*dict, file, fu->fullPathForFilename(file));
}

std::unordered_map<std::string, std::shared_ptr<const ParticleData>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleData>> entries;
    return entries;
}

}  // namespace

std::shared_ptr<const ParticleData> ParticleData::load(const std::string& file) {
    auto it = cache().find(file);
    // Tests for the entry and not for its value: a cached null is returned at once, so a broken
    // file is neither read nor logged again.
    if (it != cache().end()) return it->second;
    auto data = parseFile(file);
    cache()[file] = data;
    return data;
}

// Failures are forgotten too, so a file that was missing is tried again. Descriptions that callers
// still hold live on through their shared pointers.
void ParticleData::purgeCache() { cache().clear(); }

void ParticleData::purgeLoaded() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second != nullptr; });
}

}  // namespace engine
