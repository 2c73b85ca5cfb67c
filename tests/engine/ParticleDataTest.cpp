/*
 * Loads plist fixtures and checks what ParticleData makes of them, including files that are
 * missing, malformed or full of extreme values. Parsed files stay in a cache that
 * ParticleSystem::create uses too, so TearDown purges it to keep one test's files from reaching
 * the next. Several checks count the driver's log lines that name a file, to show that a problem
 * is reported once and not at each use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/ParticleData.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

class ParticleDataTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/particles"}); }
    void TearDown() override {
        ParticleData::purgeCache();
        FileUtils::getInstance()->reset();
    }
    // Counts whole lines, so a name that appears twice in one line still counts as one.
    size_t linesNaming(const std::string& what) const {
        const auto& lines = driver.logLines();
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != l.npos; }));
    }

    EngineDriver driver;
};

TEST_F(ParticleDataTest, AMissingOrBrokenFileGivesAnEmptyFinishedSystemLoggedOnce) {
    const char* files[] = {"absent.plist", "broken.plist", "notparticles.plist"};
    Scene* scene = Scene::create();
    driver.run(scene);
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Two rounds per file: the second create must again return an inactive system, but without
        // logging again.
        for (int i = 0; i < 2; ++i) {
            ParticleSystem* ps = ParticleSystem::create(file);
            ASSERT_NE(ps, nullptr);
            EXPECT_FALSE(ps->isActive());
            EXPECT_EQ(ps->getTotalParticles(), 0);
            scene->addChild(ps);
        }
        driver.stepSeconds(0.5f);
        EXPECT_EQ(linesNaming(file), 1u);
    }
    scene->forEachDescendant([](Node* n) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(n)) {
            EXPECT_EQ(ps->getParticleCount(), 0u);
        }
    });

    // Finished from the start, so one that is asked to go goes at its first step.
    ParticleSystem* leaving = ParticleSystem::create("broken.plist");
    leaving->setAutoRemoveOnFinish(true);
    scene->addChild(leaving);
    // Taken after leaving was added, so one less after the step means that this system went; the
    // earlier six were not asked to go and stay.
    const size_t children = scene->getChildrenCount();
    driver.step();
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

TEST_F(ParticleDataTest, ThePictureComesFromBesideThePlistOrFromItsEmbeddedData) {
    // Beside the plist: the 4x4 white "dot.png".
    auto smoke = ParticleData::load("smoke.plist");
    ASSERT_TRUE(smoke && smoke->texture);
    EXPECT_EQ(smoke->texture->getPixelsWide(), 4);
    EXPECT_FALSE(smoke->texture->isPlaceholder());

    // Embedded: a gzipped 2x2 PNG of red at half alpha, kept premultiplied.
    auto burst = ParticleData::load("burst.plist");
    ASSERT_TRUE(burst && burst->texture);
    ASSERT_EQ(burst->texture->getPixelsWide(), 2);
    ASSERT_EQ(burst->texture->getPixelsHigh(), 2);
    // Red 255 at alpha 128 becomes 255 * 128 / 255 = 128 when premultiplied; straight colour would
    // have 255 in the first byte.
    const auto& px = burst->texture->getPixels();
    EXPECT_EQ(px[0], 128);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 128);

    // Undecodable data and no such file: plain squares, said once.
    auto bad = ParticleData::load("badtexture.plist");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->texture.get(), nullptr);
    // The count is still read, so a bad picture costs the system its texture and not its other
    // settings.
    EXPECT_EQ(bad->totalParticles, 5);
    EXPECT_EQ(linesNaming("badtexture.plist"), 1u);

    // An embedded picture is held to the renderer's limit as a file is.
    auto huge = ParticleData::load("huge_embedded.plist");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->texture.get(), nullptr);
    // The message quotes the size declared in the PNG header, so the full text is matched and not
    // just the file name.
    EXPECT_TRUE(
        driver.logged("Particles: the embedded picture of \"huge_embedded.plist\" cannot be decoded (its PNG "
                      "header declares 60000x60000 pixels, beyond the renderer's limit of 4096); drawing "
                      "plain squares"));
}

TEST_F(ParticleDataTest, ReadsTheEditorsKeys) {
    auto d = ParticleData::load("spray.plist");
    // Stops the test on a null result, because the checks below dereference it.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->totalParticles, 40);
    EXPECT_EQ(d->duration, ParticleData::kDurationInfinity);
    EXPECT_EQ(d->mode, ParticleData::EmitterMode::GRAVITY);
    EXPECT_FLOAT_EQ(d->angleVar, 180);
    EXPECT_FLOAT_EQ(d->lifeVar, 0.5f);
    EXPECT_EQ(d->posVar, Vec2(10, 10));
    EXPECT_FLOAT_EQ(d->startColorVar.r, 0.5f);
    EXPECT_FLOAT_EQ(d->startColorVar.g, 0);
    EXPECT_FLOAT_EQ(d->tangentialAccelVar, 5);
    EXPECT_EQ(d->blend, BlendFunc::ALPHA_NON_PREMULTIPLIED) << "no blend keys: straight alpha";

    auto r = ParticleData::load("radius.plist");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mode, ParticleData::EmitterMode::RADIUS);
    EXPECT_FLOAT_EQ(r->startRadius, 60);  // the editors' "maxRadius"
    EXPECT_FLOAT_EQ(r->endRadius, 0);     // and "minRadius"
    EXPECT_FLOAT_EQ(r->rotatePerSecond, 90);
}

TEST_F(ParticleDataTest, AbsurdNumbersAreBoundedNotTrusted) {
    auto d = ParticleData::load("oversized.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->totalParticles, ParticleData::kMaxParticles);
    EXPECT_EQ(d->blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(linesNaming("oversized.plist"), 3u);  // the count, the blend and the life that is not a number

    Scene* scene = Scene::create();
    driver.run(scene);
    ParticleSystem* ps = ParticleSystem::create("oversized.plist");
    scene->addChild(ps);
    // The rate is normally the count divided by the life, which gives nothing usable when the life
    // is not a number; it must come out as 0 so that no particle is born.
    EXPECT_EQ(ps->getEmissionRate(), 0.0f) << "a life that is not a number emits nothing";
    driver.stepSeconds(0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleDataTest, AParsedFileIsCachedByName) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("particle_cache_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "cached.plist";
    auto write = [&](int count) {
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before the next create reads it.
        std::ofstream(file) << "<plist><dict><key>maxParticles</key><integer>" << count
                            << "</integer><key>particleLifespan</key><real>1</real></dict></plist>";
    };
    write(5);
    EXPECT_EQ(ParticleSystem::create(file.string())->getTotalParticles(), 5);
    // The file now says 9, but the same name is answered from the cache with 5 until the purge
    // forces a new parse.
    write(9);
    EXPECT_EQ(ParticleSystem::create(file.string())->getTotalParticles(), 5);
    ParticleData::purgeCache();
    EXPECT_EQ(ParticleSystem::create(file.string())->getTotalParticles(), 9);
    fs::remove_all(dir);
}

}  // namespace
