/*
 * Turns a style name and a tint into a particle emitter description and saves it as an XML
 * property list. emitterFor starts from the defaults in Emitter, overrides what the style needs
 * and lays the tint over the result; writeParticlePlist then writes the values out as key and
 * value pairs. An unknown style ends the work before a document is built, so no file is touched.
 */
#include "Particles.h"

#include <pugixml.hpp>

#include <string>

namespace pack {

namespace {

// OpenGL's own blend factor values, which go into the plist as plain integers.
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOne = 1;
constexpr int kGlOneMinusSrcAlpha = 771;

// The baseline for all styles: a branch in emitterFor sets only what differs, so changing a
// default here also changes each style that does not override it. As it stands, particles leave in
// every direction (90 plus or minus 180 degrees), fade to alpha 0 and are added to the background.
struct Emitter {
    int maxParticles = 40;
    float duration = 0.5f;
    float angle = 90, angleVar = 180;
    float speed = 200, speedVar = 60;
    float life = 0.6f, lifeVar = 0.2f;
    float startSize = 24, startSizeVar = 8, finishSize = 4, finishSizeVar = 2;
    float gravityX = 0, gravityY = 0;
    float radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
    float spreadX = 4, spreadY = 4;
    float start[4] = {1, 1, 1, 1}, startVar[4] = {0, 0, 0, 0};
    float finish[4] = {1, 1, 1, 0}, finishVar[4] = {0, 0, 0, 0};
    int blendSrc = kGlSrcAlpha, blendDst = kGlOne;
};

// The emitter of a style tinted with the colour; false for an unknown style.
bool emitterFor(const std::string& style, Colour c, Emitter& e) {
    // Bytes become fractions, so a channel of 51 gives 0.2. The colour's own alpha is not read;
    // opacity comes from the style.
    float rgb[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    if (style == "sparkle") {
        // A short burst of stars, painted over what lies below rather than
        // added to it: added gold turns white on the plants' pale halls.
        e.maxParticles = 50;
        e.life = 0.7f;
        e.startSize = 34, e.startSizeVar = 8, e.finishSize = 10;
        e.blendDst = kGlOneMinusSrcAlpha;
    } else if (style == "burst") {
        e.maxParticles = 150;
        e.duration = 0.6f;
        e.speed = 320, e.speedVar = 120;
        e.life = 1.1f, e.lifeVar = 0.3f;
        e.startSize = 30, e.startSizeVar = 12, e.finishSize = 8;
        e.gravityY = -260;
        e.spreadX = 30, e.spreadY = 30;
        // Scatters red, green and blue by up to 0.5 around the tint, giving the many colours. The
        // finish colour has no variance, so particles drift back to the tint as they fade.
        for (int i = 0; i < 3; ++i) e.startVar[i] = 0.5f;
    } else if (style == "mist") {
        // Paint from a can's nozzle: a soft cone upwards that spreads.
        e.maxParticles = 50;
        // A duration of -1 means the emitter never stops by itself.
        e.duration = -1;
        e.angle = 90, e.angleVar = 22;
        e.speed = 110, e.speedVar = 25;
        // Reach is about speed times life: 110 * 0.55 is some 60 units, as this style has no
        // gravity.
        e.life = 0.55f, e.lifeVar = 0.15f;
        e.startSize = 14, e.startSizeVar = 4, e.finishSize = 42, e.finishSizeVar = 8;
        e.spreadX = 3, e.spreadY = 3;
        e.start[3] = 0.8f;
        e.blendDst = kGlOneMinusSrcAlpha;
    } else if (style == "smoke") {
        e.maxParticles = 30;
        e.duration = -1;
        e.angle = 90, e.angleVar = 12;
        e.speed = 35, e.speedVar = 10;
        e.life = 2.5f, e.lifeVar = 0.5f;
        e.startSize = 28, e.startSizeVar = 6, e.finishSize = 80, e.finishSizeVar = 10;
        // A weak pull up and to the right, so the plume keeps rising and leans as it ages.
        e.gravityX = 8, e.gravityY = 6;
        e.spreadX = 8, e.spreadY = 2;
        e.start[3] = 0.7f;
        e.blendDst = kGlOneMinusSrcAlpha;
    } else if (style == "steam") {
        // Puffs pushed down out of a nozzle, spreading as they go.
        e.maxParticles = 40;
        e.duration = -1;
        e.angle = 270, e.angleVar = 18;
        e.speed = 70, e.speedVar = 15;
        e.life = 1.4f, e.lifeVar = 0.3f;
        e.startSize = 26, e.startSizeVar = 6, e.finishSize = 70, e.finishSizeVar = 10;
        // A wide, flat source: puffs start up to 40 units either side of the centre but at nearly
        // the same height.
        e.spreadX = 40, e.spreadY = 2;
        e.start[3] = 0.75f;
        e.blendDst = kGlOneMinusSrcAlpha;
    } else {
        return false;
    }
    // Runs after the branches, so a style cannot set its own red, green or blue. Index 3 is left
    // out on purpose of the loop: mist keeps its starting alpha of 0.8 and still fades to 0.
    for (int i = 0; i < 3; ++i) e.start[i] = rgb[i], e.finish[i] = rgb[i];
    return true;
}

}  // namespace

bool writeParticlePlist(const std::string& path, const std::string& style, Colour colour, const std::string& texture) {
    Emitter e;
    if (!emitterFor(style, colour, e)) return false;
    pugi::xml_document doc;
    // The declaration and doctype have to be appended before the root element, since nodes are
    // saved in the order they were added.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node dict = plist.append_child("dict");
    // A plist dict has no nesting of key and value; a value belongs to the key just before it.
    // Appending both here keeps the pairs together, and the returned text handle lets the caller
    // fill in the value: real("speed", 110) adds a key element holding speed, then a real element
    // holding 110.
    auto entry = [&](const std::string& key, const char* type) {
        dict.append_child("key").text().set(key.c_str());
        return dict.append_child(type).text();
    };
    auto real = [&](const std::string& key, float v) { entry(key, "real").set(v); };
    auto integer = [&](const std::string& key, int v) { entry(key, "integer").set(v); };
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    integer("blendFuncDestination", e.blendDst);
    integer("blendFuncSource", e.blendSrc);
    real("duration", e.duration);
    integer("emitterType", 0);
    // Builds one key per channel, such as finishColorRed from index 0, so channels must stay in
    // the order of the colour arrays.
    for (int i = 0; i < 4; ++i) {
        real(std::string("finishColor") + channels[i], e.finish[i]);
        real(std::string("finishColorVariance") + channels[i], e.finishVar[i]);
    }
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    integer("maxParticles", e.maxParticles);
    for (const char* zero : {"maxRadius", "maxRadiusVariance", "minRadius"}) real(zero, 0);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("radialAccelVariance", e.radialVar);
    real("radialAcceleration", e.radial);
    for (const char* zero : {"rotatePerSecond", "rotatePerSecondVariance", "rotationEnd", "rotationEndVariance",
                             "rotationStart", "rotationStartVariance"})
        real(zero, 0);
    real("sourcePositionVariancex", e.spreadX);
    real("sourcePositionVariancey", e.spreadY);
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    for (int i = 0; i < 4; ++i) {
        real(std::string("startColor") + channels[i], e.start[i]);
        real(std::string("startColorVariance") + channels[i], e.startVar[i]);
    }
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("tangentialAccelVariance", e.tangentialVar);
    real("tangentialAcceleration", e.tangential);
    // Only the name is stored; whether such a texture exists is not checked here.
    entry("textureFileName", "string").set(texture.c_str());
    // False here means the file could not be written, which the caller cannot tell apart from an
    // unknown style.
    return doc.save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8);
}

}  // namespace pack
