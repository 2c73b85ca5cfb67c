/*
 * Emits, moves and draws the particles of one emitter, working from its own copy of a loaded
 * description. Each update emits what has come due, advances the running time, then ages and moves
 * the living particles, and may at the end take the node out of its parent. Positions are kept
 * relative to the emitter, with the emitter's place at birth stored beside them; draw turns the
 * difference into an offset, so moving the node needs no pass over the particles. The vertices are
 * rebuilt on each draw that has particles to show.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

float varied(float value, float variance) { return value + variance * Random::minus1To1(); }

// Each channel drawn in r, g, b, a order, so a seeded run repeats exactly.
Color4F variedColor(const Color4F& c, const Color4F& v) {
    float r = clampf(varied(c.r, v.r), 0, 1);
    float g = clampf(varied(c.g, v.g), 0, 1);
    float b = clampf(varied(c.b, v.b), 0, 1);
    float a = clampf(varied(c.a, v.a), 0, 1);
    return {r, g, b, a};
}

// Editors write blends for straight alpha; our pictures and vertex colours
// carry premultiplied alpha, so a source factor of alpha is already applied.
BlendFunc forPremultiplied(BlendFunc b) {
    if (b.src == BlendFactor::SrcAlpha) b.src = BlendFactor::One;
    return b;
}

// Four vertices per particle, indexed by 16 bits.
constexpr size_t kParticlesPerBatch = 16384;

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleasedWith<ParticleSystem>([&](ParticleSystem& ps) { return ps.initWithFile(plistFile); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    // Scheduled before the load, so that a system whose file failed still gets updates and can
    // remove itself from its parent.
    scheduleUpdate();
    auto data = ParticleData::load(plistFile);
    if (!data) return true;  // empty and finished; the loader has logged why
    // A copy, so that setTotalParticles changes this emitter alone and not the cached description.
    _config = *data;
    setPosition(_config.sourcePosition);
    _particles.reserve(static_cast<size_t>(_config.totalParticles));
    // As many per second as live at once when the emitter runs steadily.
    _emissionRate = _config.life > 0 ? static_cast<float>(_config.totalParticles) / _config.life : 0.0f;
    _active = true;
    return true;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Ends emission only; the living particles go on moving in update until their time is up.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

void ParticleSystem::setTotalParticles(int n) {
    _config.totalParticles = std::max(0, n);
    if (_particles.size() > static_cast<size_t>(_config.totalParticles))
        _particles.resize(static_cast<size_t>(_config.totalParticles));
}

// Gives the space in which living particles stay put while the emitter moves. With GROUPED the
// identity makes the birth origin and the current origin equal, so the particles follow the node.
AffineTransform ParticleSystem::referenceTransform() const {
    switch (_positionType) {
        case PositionType::FREE: return getNodeToWorldTransform();
        case PositionType::RELATIVE: return getNodeToParentTransform();
        case PositionType::GROUPED: break;
    }
    return AffineTransform::identity();
}

// The random draws happen in a fixed order, so moving, adding or skipping one changes what a
// seeded run produces from there on.
void ParticleSystem::emitParticle() {
    const ParticleData& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, varied(c.life, c.lifeVar));
    const float ttl = p.timeToLive;
    // A particle that dies at once changes nothing, and must not divide by zero.
    auto perSecond = [ttl](float from, float to) { return ttl > 0 ? (to - from) / ttl : 0.0f; };

    p.pos = {varied(0, c.posVar.x), varied(0, c.posVar.y)};
    const Color4F start = variedColor(c.startColor, c.startColorVar);
    const Color4F end = variedColor(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {perSecond(start.r, end.r), perSecond(start.g, end.g), perSecond(start.b, end.b),
                    perSecond(start.a, end.a)};

    p.size = std::max(0.0f, varied(c.startSize, c.startSizeVar));
    // When the start size is kept, no random number is drawn for the end size. Going from 10 to 30
    // over 2 seconds gives a change of 10 per second.
    if (c.endSize != ParticleData::kSameAsStart)
        p.deltaSize = perSecond(p.size, std::max(0.0f, varied(c.endSize, c.endSizeVar)));
    p.rotation = varied(c.startSpin, c.startSpinVar);
    p.deltaRotation = perSecond(p.rotation, varied(c.endSpin, c.endSpinVar));
    p.birthOrigin = referenceTransform().apply(Vec2{});

    const float a = degToRad(varied(c.angle, c.angleVar));
    if (c.mode == EmitterMode::GRAVITY) {
        p.dir = Vec2::forAngle(a) * varied(c.speed, c.speedVar);
        p.radialAccel = varied(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = varied(c.tangentialAccel, c.tangentialAccelVar);
        // Directions run counter-clockwise and rotation clockwise, hence the sign: a particle
        // flying straight up gets -90.
        if (c.rotationIsDir) p.rotation = -radToDeg(p.dir.getAngle());
    } else {
        p.radius = varied(c.startRadius, c.startRadiusVar);
        if (c.endRadius != ParticleData::kSameAsStart)
            p.deltaRadius = perSecond(p.radius, varied(c.endRadius, c.endRadiusVar));
        p.angle = a;
        // Turned into radians here, because stepParticle adds it straight to the angle.
        p.degreesPerSecond = degToRad(varied(c.rotatePerSecond, c.rotatePerSecondVar));
    }
    _particles.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) const {
    if (_config.mode == EmitterMode::GRAVITY) {
        const Vec2 radial = p.pos.getNormalized();
        const Vec2 tangential{-radial.y, radial.x};
        // The velocity changes first and the position then uses the new one. The tangent is the
        // radial turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The editors' radius mode starts a particle opposite its angle.
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    const size_t capacity = static_cast<size_t>(_config.totalParticles);
    if (_active && _emissionRate > 0) {
        const float interval = 1.0f / _emissionRate;
        // No time is collected while the system is full, so a freed slot is not followed by a
        // burst.
        if (_particles.size() < capacity) _emitCounter += dt;
        // 100 particles living 2 seconds give 50 a second and an interval of 0.02; a dt of 0.05
        // then emits two and carries 0.01 over to the next update.
        while (_particles.size() < capacity && _emitCounter >= interval) {
            emitParticle();
            _emitCounter -= interval;
        }
    }
    if (_active) {
        _elapsed += dt;
        if (_config.duration != kDurationInfinity && _elapsed > _config.duration) stopSystem();
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            stepParticle(p, dt);
            ++i;
        } else {
            // The last particle fills the gap and i stays put, so the moved one is handled next.
            // Nothing is shifted, but the particles do not keep their order of birth.
            p = _particles.back();
            _particles.pop_back();
        }
    }

    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        removeFromParent();  // may free this node: nothing may follow
        return;
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || _particles.empty()) return;
    // Living particles keep the place they had in their reference space: the
    // emitter's move since a particle's birth is taken back out of it.
    const AffineTransform toReference = referenceTransform();
    const Vec2 origin = toReference.apply(Vec2{});
    const AffineTransform linear{toReference.a, toReference.b, toReference.c, toReference.d, 0, 0};
    if (linear.a * linear.d - linear.b * linear.c == 0) return;  // scaled to nothing
    const AffineTransform backToNode = linear.inverse();

    const float opacity = _displayedOpacity / 255.0f;
    _vertices.clear();
    _vertices.reserve(_particles.size() * 4);
    for (const Particle& p : _particles) {
        // If an unscaled emitter moved from x 100 to 130 since the birth, the offset is -30 and
        // cancels the move. At scale 2 the inverse makes it -15 in node units, which is the same
        // distance once world is applied.
        const Vec2 centre = p.pos + backToNode.applyVector(p.birthOrigin - origin);
        const float half = p.size * 0.5f;
        const float r = -degToRad(p.rotation);  // clockwise
        const float cs = std::cos(r), sn = std::sin(r);
        auto corner = [&](float x, float y) { return world.apply(centre + Vec2{x * cs - y * sn, x * sn + y * cs}); };
        // Colours are multiplied by this alpha to match the premultiplied blend: red 1 at alpha
        // 0.5 and full opacity becomes red 0.5.
        const float a = clampf(p.color.a, 0, 1) * opacity;
        const Color4B col =
            Color4F{clampf(p.color.r, 0, 1) * a, clampf(p.color.g, 0, 1) * a, clampf(p.color.b, 0, 1) * a, a}
                .toColor4B();
        _vertices.push_back({corner(-half, -half), col, {0, 1}});
        _vertices.push_back({corner(half, -half), col, {1, 1}});
        _vertices.push_back({corner(-half, half), col, {0, 0}});
        _vertices.push_back({corner(half, half), col, {1, 0}});
    }

    // Particles fly beyond the emitter's box: they are judged where they are.
    Vec2 low = _vertices[0].position, high = low;
    for (const Vertex& v : _vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    if (renderer->isOutsideView({low.x, low.y, high.x - low.x, high.y - low.y})) return;

    DrawState state;
    state.texture = _config.texture.get();
    state.blend = forPremultiplied(_config.blend);
    // Indices start at 0 in each batch, as the vertex pointer moves along with first. The highest
    // is 16383 * 4 + 3 = 65535, the most 16 bits hold. A loaded count fits one batch, but
    // setTotalParticles may ask for more.
    for (size_t first = 0; first < _particles.size(); first += kParticlesPerBatch) {
        const size_t count = std::min(kParticlesPerBatch, _particles.size() - first);
        _indices.clear();
        for (size_t q = 0; q < count; ++q) {
            const auto v = static_cast<uint16_t>(q * 4);
            // Two triangles that share the edge between corners 1 and 2.
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) _indices.push_back(static_cast<uint16_t>(v + k));
        }
        renderer->drawTriangles(state, _vertices.data() + first * 4, count * 4, _indices.data(), _indices.size());
    }
}

}  // namespace engine
