#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The settings of one particle emitter as a particle editor saves them in a
// ".plist" property list. Every value with a variance is drawn per particle
// as value + variance * r, r uniform in [-1, 1].
struct ParticleData {
    enum class EmitterMode { GRAVITY, RADIUS };

    // Editors write -1 for "as long as it lives" and "same as at the start".
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kSameAsStart = -1.0f;

    // More than any effect needs; a corrupt count must not exhaust memory.
    static constexpr int kMaxParticles = 10000;

    int totalParticles = 0;
    float duration = kDurationInfinity;
    EmitterMode mode = EmitterMode::GRAVITY;

    // Emission direction in degrees, counter-clockwise from +x as the editors
    // have it (not the clockwise node rotation).
    float angle = 0, angleVar = 0;
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // kSameAsStart keeps the start size
    // Spin in degrees, clockwise like node rotation.
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    // Where the editor's emitter stood; it becomes the node's first position.
    Vec2 sourcePosition;
    Vec2 posVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode: particles circle the emitter from the start radius to
    // the end radius.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;  // kSameAsStart keeps the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    // As written in the file (GL factor numbers, for straight alpha).
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Null draws the particles as plain coloured squares.
    RefPtr<Texture2D> texture;

    // Parses a particle plist found through the file utilities. The result
    // is cached by name, failures included: a missing or broken file is
    // logged on its first use only and yields null.
    static std::shared_ptr<const ParticleData> load(const std::string& file);
    static void purgeCache();
    // Forgets the descriptions loaded, and with them their pictures (each
    // particle system keeps its own copy); failures stay, so each is still
    // logged once.
    static void purgeLoaded();
};

}  // namespace engine
