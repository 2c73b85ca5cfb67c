#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleData.h"

namespace engine {

// A node that emits textured particles as a particle plist describes them.
// It steps in its own per-frame update, so it follows the scheduler's clock
// and waits while the node is paused; every random draw comes from
// engine::Random, so a seeded run emits the same particles every time.
class ParticleSystem : public Node {
public:
    using EmitterMode = ParticleData::EmitterMode;
    static constexpr float kDurationInfinity = ParticleData::kDurationInfinity;

    // Where living particles stay when the emitter or its parents move.
    enum class PositionType {
        FREE,      // in the world: neither the emitter nor its parents drag them
        RELATIVE,  // in the emitter's parent: they move with the parents only
        GROUPED,   // in the emitter: they move with it
    };

    // Never null: a missing or broken file gives an empty, finished system
    // (logged once per file name).
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    // Starts emitting afresh; living particles are dropped.
    void resetSystem();
    // Stops emitting; living particles live out their lives.
    void stopSystem();
    // Emitting, as opposed to stopped or run out of duration.
    bool isActive() const { return _active; }
    bool isFull() const { return getParticleCount() >= static_cast<size_t>(_config.totalParticles); }
    size_t getParticleCount() const { return _particles.size(); }

    // A finished system (not active, no particle left) removes itself from
    // its parent, with clean-up. Off by default: bursts stay in the scene.
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setPositionType(PositionType t) { _positionType = t; }
    PositionType getPositionType() const { return _positionType; }

    // Capacity; fewer than the living particles drops the newest.
    void setTotalParticles(int n);
    int getTotalParticles() const { return _config.totalParticles; }
    // Seconds of emission, or kDurationInfinity.
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    // Particles per second; a file gives its count divided by its life.
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }

    EmitterMode getEmitterMode() const { return _config.mode; }
    void setLife(float s) { _config.life = s; }
    float getLife() const { return _config.life; }
    void setLifeVar(float s) { _config.lifeVar = s; }
    float getLifeVar() const { return _config.lifeVar; }
    void setAngle(float degrees) { _config.angle = degrees; }
    float getAngle() const { return _config.angle; }
    void setSpeed(float s) { _config.speed = s; }
    float getSpeed() const { return _config.speed; }
    void setGravity(const Vec2& g) { _config.gravity = g; }
    const Vec2& getGravity() const { return _config.gravity; }
    void setPosVar(const Vec2& v) { _config.posVar = v; }
    const Vec2& getPosVar() const { return _config.posVar; }
    void setStartSize(float s) { _config.startSize = s; }
    float getStartSize() const { return _config.startSize; }
    void setEndSize(float s) { _config.endSize = s; }
    float getEndSize() const { return _config.endSize; }
    void setStartColor(const Color4F& c) { _config.startColor = c; }
    const Color4F& getStartColor() const { return _config.startColor; }
    void setEndColor(const Color4F& c) { _config.endColor = c; }
    const Color4F& getEndColor() const { return _config.endColor; }

    // The blend as the file has it, for straight alpha; drawing adapts it to
    // the premultiplied pictures.
    void setBlendFunc(const BlendFunc& b) { _config.blend = b; }
    const BlendFunc& getBlendFunc() const { return _config.blend; }
    void setTexture(Texture2D* t) { _config.texture = t; }
    Texture2D* getTexture() const { return _config.texture.get(); }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    bool isClearWhenTransparent() const override { return _config.blend.ignoresClearSource(); }

private:
    struct Particle {
        Vec2 pos;          // in the emitter's space, from its origin at birth
        Vec2 birthOrigin;  // the emitter's origin at birth, in the reference space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emitParticle();
    void stepParticle(Particle& p, float dt) const;
    // From the emitter to the space its position type keeps particles in
    // (the world, its parent, or itself). Taken from the graph rather than
    // from the draw, so that a draw into a render target sees the same space.
    AffineTransform referenceTransform() const;

    ParticleData _config;
    std::vector<Particle> _particles;
    PositionType _positionType = PositionType::FREE;
    float _emissionRate = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
