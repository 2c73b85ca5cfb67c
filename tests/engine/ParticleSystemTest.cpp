/*
 * Steps particle systems frame by frame and checks what they emit, how living particles move and
 * what reaches the renderer. A test adds a system from a plist to the running scene, lets the
 * driver advance time, then usually calls drawn, which visits the scene with a recording renderer
 * and turns the quads back into particles. That visit does not step the driver, so it can be made
 * between steps without moving anything. The driver gets a fixed random seed, so that a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Keeps every batch a draw hands to the renderer.
struct RecordingRenderer : Renderer {
    // Owns copies of the vertices and indices, because drawTriangles gets bare pointers and the
    // batch is read after the draw has returned.
    struct Batch {
        DrawState state;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };
    std::vector<Batch> batches;
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const DrawState& state, const Vertex* v, size_t n, const uint16_t* i, size_t ni) override {
        batches.push_back({state, {v, v + n}, {i, i + ni}});
    }
    // Drawing into textures is not what these tests look at.
    Size getOutputSize() const override { return {1024, 768}; }
    bool beginRenderTarget(Texture2D*) override { return false; }
    void endRenderTarget() override {}
    void clear(const Color4F&) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

// One drawn particle, read back from its four corners.
struct DrawnParticle {
    Vec2 centre;
    float side;
    Vec2 bottomLeft;  // relative to the centre
    Color4B color;
};

// Pass keep to look at the raw batches as well; its earlier content is cleared first. A particle
// is four vertices and six indices, so 8 vertices must come with 12 indices. The corners average
// to the centre, and the first two are neighbours, so their distance is the side.
std::vector<DrawnParticle> drawn(Node* root, RecordingRenderer* keep = nullptr) {
    RecordingRenderer local;
    RecordingRenderer& r = keep ? *keep : local;
    r.batches.clear();
    root->visit(&r, AffineTransform::identity());
    std::vector<DrawnParticle> out;
    for (const auto& b : r.batches) {
        EXPECT_EQ(b.indices.size(), b.vertices.size() / 4 * 6);
        for (size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
            const Vertex* v = &b.vertices[q];
            Vec2 centre = (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
            out.push_back({centre, v[0].position.distance(v[1].position), v[0].position - centre, v[0].color});
        }
    }
    return out;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/particles"});
        scene = Scene::create();
        driver.run(scene);
    }
    void TearDown() override {
        ParticleData::purgeCache();
        FileUtils::getInstance()->reset();
    }
    ParticleSystem* add(const char* file, Node* parent = nullptr) {
        ParticleSystem* ps = ParticleSystem::create(file);
        (parent ? parent : scene)->addChild(ps);
        return ps;
    }

    // Window size, then the random seed.
    EngineDriver driver{{1024, 768}, 7};
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndEndsAfterItsDurationPlusLife) {
    ParticleSystem* burst = add("burst.plist");
    EXPECT_EQ(burst->getPosition(), Vec2(160, 240));  // the editor's emitter place
    EXPECT_EQ(burst->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 10.0f);  // count over life
    const double start = driver.time();

    size_t peak = 0, countWhenStopped = 0;
    double stoppedAt = -1, endedAt = -1;
    // Records two moments: when emission stops and when the last particle is gone. A count of 0 is
    // taken as the end only after the stop, since it is also 0 before the first birth. The 5
    // second limit ends the loop if the system never finishes.
    while (endedAt < 0 && driver.time() - start < 5) {
        driver.step();
        const size_t n = burst->getParticleCount();
        peak = std::max(peak, n);
        if (stoppedAt < 0 && !burst->isActive()) {
            stoppedAt = driver.time() - start;
            countWhenStopped = n;
        }
        if (stoppedAt >= 0) {
            EXPECT_LE(n, countWhenStopped) << "emitted after stopping";
            // The bound follows the count down, so the count may fall from frame to frame but not
            // rise again.
            countWhenStopped = n;
        }
        if (stoppedAt >= 0 && n == 0) endedAt = driver.time() - start;
    }
    EXPECT_EQ(peak, 10u);
    EXPECT_GT(stoppedAt, 1.05);  // in the first frame past its duration
    EXPECT_LE(stoppedAt, 1.05 + EngineDriver::kFrame + 1e-4);
    EXPECT_GE(endedAt, 1.9);
    // A particle born in the last moment of emission has one second to live, so 1.05 + 1 plus a
    // frame bounds the end.
    EXPECT_LE(endedAt, 1.05 + 1.0 + EngineDriver::kFrame);
    EXPECT_EQ(burst->getParent(), scene) << "a finished burst stays in the scene";
}

TEST_F(ParticleSystemTest, AFinishedSystemRemovesItselfOnlyWhenAsked) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove);
        // The RefPtr keeps the system alive after it has removed itself, so that its parent can
        // still be asked.
        RefPtr<ParticleSystem> burst = add("burst.plist");
        burst->setAutoRemoveOnFinish(autoRemove);
        // At 1.5 s emission is over but particles are still alive; a second later they are gone
        // and the system may leave.
        driver.stepSeconds(1.5f);
        ASSERT_EQ(burst->getParent(), scene) << "removed while particles still live";
        driver.stepSeconds(1.0f);
        EXPECT_EQ(burst->getParent() == scene, !autoRemove);
        EXPECT_EQ(burst->isRunning(), !autoRemove);
        burst->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, LivingParticlesStayInTheSpaceOfTheirPositionType) {
    struct Case {
        const char* what;
        ParticleSystem::PositionType type;
        Vec2 expected;  // where the particles born at (120, 110) are drawn after the moves
    };
    // The map moves right by 50; the emitter, at half scale, moves up by 30 on the map.
    const Case cases[] = {
        {"free: stay in the world", ParticleSystem::PositionType::FREE, {120, 110}},
        {"relative: scroll with the map", ParticleSystem::PositionType::RELATIVE, {170, 110}},
        {"grouped: ride on the emitter", ParticleSystem::PositionType::GROUPED, {170, 140}},
    };
    // The emitter at 100, 100 on a map at 20, 10 gives births at 120, 110. After the moves a free
    // particle stays there, a relative one gains the map's 50 and lands at 170, 110, and a grouped
    // one also gains the emitter's 30, for 170, 140.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* map = Node::create();
        map->setPosition(20, 10);
        scene->addChild(map);
        ParticleSystem* smoke = add("smoke.plist", map);
        smoke->setPositionType(c.type);
        smoke->setPosition(100, 100);
        smoke->setScale(0.5f);
        driver.stepSeconds(0.5f);
        const auto before = drawn(scene);
        ASSERT_GE(before.size(), 3u);
        for (const auto& p : before) {
            EXPECT_NEAR(p.centre.x, 120, 1e-3);
            EXPECT_NEAR(p.centre.y, 110, 1e-3);
            EXPECT_NEAR(p.side, 2, 1e-3) << "size follows the emitter's scale";
        }

        map->setPosition(70, 10);
        smoke->setPosition(100, 130);
        driver.step();  // may emit one more, at the emitter's new place
        const auto after = drawn(scene);
        ASSERT_GE(after.size(), before.size());
        // Particles are matched by index, which relies on the older ones being drawn first and in
        // the same order; one born in the last step comes after them and is not compared.
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].centre.x, c.expected.x, 1e-3);
            EXPECT_NEAR(after[i].centre.y, c.expected.y, 1e-3);
        }
        map->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AParticleFollowsItsSettingsOverItsLife) {
    ParticleSystem* ps = add("flight.plist");
    ps->setPosition(0, 0);
    ps->setEmissionRate(1000);  // born in the first frame rather than after a life
    driver.step(60);            // stepped for one second from the frame of its birth
    const auto seen = drawn(scene);
    ASSERT_EQ(seen.size(), 1u);
    const DrawnParticle& p = seen[0];
    // Up at 100 against a gravity of 100: about 50 high after a second.
    EXPECT_NEAR(p.centre.x, 0, 1e-3);
    // 100 * 1 - 100 * 1 * 1 / 2 = 50; the margin of 1.5 allows for motion being summed frame by
    // frame.
    EXPECT_NEAR(p.centre.y, 50, 1.5);
    // Halfway through its life: size 10 -> 30, spin 0 -> 90 clockwise, alpha 1 -> 0.
    EXPECT_NEAR(p.side, 20, 0.2);
    // A square of side 20 has a half diagonal of 14.14. Its bottom left corner, at -10, -10 before
    // turning, ends at -14.14, 0 after 45 degrees clockwise.
    const float halfDiagonal = 20 * std::sqrt(2.0f) / 2;
    EXPECT_NEAR(p.bottomLeft.x, -halfDiagonal, 0.3);  // turned 45 degrees clockwise
    EXPECT_NEAR(p.bottomLeft.y, 0, 0.3);
    EXPECT_NEAR(p.color.a, 128, 2);
    EXPECT_NEAR(p.color.r, 128, 2) << "colours are premultiplied";
}

TEST_F(ParticleSystemTest, RadiusModeParticlesCloseInOnTheEmitter) {
    ParticleSystem* ps = add("radius.plist");
    ps->setPosition(500, 400);
    ps->setEmissionRate(1000);
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::EmitterMode::RADIUS);
    driver.step(1);
    auto seen = drawn(scene);
    ASSERT_EQ(seen.size(), 1u);
    // 60 to 0 in a second: one less for every frame it has been stepped.
    EXPECT_NEAR(seen[0].centre.distance({500, 400}), 59, 0.05);
    // After 31 steps in all, 60 - 31 = 29 is left. Only the distance is compared, so the angle the
    // particle has reached does not matter.
    driver.step(30);
    seen = drawn(scene);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].centre.distance({500, 400}), 29, 0.05);
}

TEST_F(ParticleSystemTest, DrawsWithTheFilesBlendAdaptedToPremultipliedPictures) {
    struct Case {
        const char* file;
        BlendFunc expected;
    };
    const Case cases[] = {
        {"burst.plist", {BlendFactor::One, BlendFactor::One}},                // additive (770, 1)
        {"smoke.plist", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},   // straight alpha (770, 771)
        {"flight.plist", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},  // already premultiplied (1, 771)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystem* ps = add(c.file, holder);
        // The checks need a batch, and so a living particle, after just two steps; the high rate
        // brings the first birth forward.
        ps->setEmissionRate(1000);
        driver.step(2);
        RecordingRenderer r;
        drawn(scene, &r);
        ASSERT_EQ(r.batches.size(), 1u) << "one batch for all particles";
        EXPECT_EQ(r.batches[0].state.blend, c.expected);
        EXPECT_EQ(r.batches[0].state.texture, ps->getTexture());
        // Removing the holder takes the system with it, so the next case again finds a single
        // batch in the scene.
        holder->removeFromParent();
    }
}

std::vector<Vec2> sprayAfterHalfASecond(uint64_t seed) {
    // Each call makes its own driver, so the random sequence starts afresh from seed. The fixture
    // is not used, as it would keep a second driver with its own seed alive; purging the cache and
    // resetting FileUtils is left to the caller.
    EngineDriver driver({1024, 768}, seed);
    FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/particles"});
    Scene* scene = Scene::create();
    driver.run(scene);
    ParticleSystem* ps = ParticleSystem::create("spray.plist");
    ps->setPosition(300, 300);
    scene->addChild(ps);
    driver.stepSeconds(0.5f);
    std::vector<Vec2> corners;
    for (const auto& p : drawn(scene)) {
        corners.push_back(p.centre);
        corners.push_back(p.bottomLeft);
    }
    return corners;
}

TEST(ParticleSystemRandom, ASeededRunEmitsTheSameParticles) {
    const auto first = sprayAfterHalfASecond(11);
    // Without this check two empty runs would count as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(sprayAfterHalfASecond(11), first);
    EXPECT_NE(sprayAfterHalfASecond(12), first);
    ParticleData::purgeCache();
    FileUtils::getInstance()->reset();
}

TEST_F(ParticleSystemTest, ParticlesWaitWhileTheNodeIsPaused) {
    ParticleSystem* ps = add("spray.plist");
    driver.stepSeconds(0.3f);
    const size_t count = ps->getParticleCount();
    ASSERT_GT(count, 0u);
    const auto before = drawn(scene);
    ps->pause();
    driver.stepSeconds(0.3f);
    EXPECT_EQ(ps->getParticleCount(), count);
    const auto still = drawn(scene);
    ASSERT_EQ(still.size(), before.size());
    // Exact equality is meant: a paused system is not advanced at all, so its positions must not
    // change even by rounding.
    for (size_t i = 0; i < still.size(); ++i) EXPECT_EQ(still[i].centre, before[i].centre);
    ps->resume();
    driver.step();
    EXPECT_NE(drawn(scene)[0].centre, before[0].centre);
}

TEST_F(ParticleSystemTest, StopAndResetControlEmission) {
    ParticleSystem* ps = add("smoke.plist");
    driver.stepSeconds(0.5f);
    const size_t living = ps->getParticleCount();
    ASSERT_GT(living, 0u);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    driver.stepSeconds(0.5f);
    EXPECT_EQ(ps->getParticleCount(), living) << "stopping neither emits nor kills";
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // The reset has dropped the living particles, so the count starts from 0 and climbs to the new
    // limit of 2, where the system reports itself full.
    ps->setTotalParticles(2);
    driver.stepSeconds(1.0f);
    EXPECT_EQ(ps->getParticleCount(), 2u);
    EXPECT_TRUE(ps->isFull());
}

}  // namespace
