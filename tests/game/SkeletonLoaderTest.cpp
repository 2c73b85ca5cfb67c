/*
 * Checks that mHelper::createAnimation parses a skeleton once, keeps it in the global
 * skeleRendererCache under its json name, and gives each caller a node of its own. Each test
 * clears that cache first, since entries left from earlier would change the counts and the data
 * being compared.
 */
#include <gtest/gtest.h>

#include "Classes/mHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

TEST(SkeletonLoader, NodesShareTheFirstParseButNeverThePose) {
    GameDriver game;
    mHelper::clearSkeletonCache();
    // Held in RefPtr so that both nodes outlive the frames stepped below.
    RefPtr<SkeletonAnimation> a = mHelper::createAnimation("Cleanup_Boy.json", "Cleanup_Boy.atlas", 1.0f);
    RefPtr<SkeletonAnimation> b = mHelper::createAnimation("Cleanup_Boy.json", "Cleanup_Boy.atlas", 0.5f);
    ASSERT_FALSE(a->isInert());
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
    EXPECT_EQ(skeleRendererCache.size(), 1u);
    // The second call's scale is ignored: b is as large as a fresh parse at 1.
    RefPtr<SkeletonRenderer> fresh = SkeletonRenderer::createWithFile("Cleanup_Boy.json", "Cleanup_Boy.atlas", 1.0f);
    EXPECT_EQ(b->getLocalBounds().size, fresh->getLocalBounds().size);

    // Both use track 0: with shared animation state the second call would replace the first, and a
    // would report "Idle_M_EB".
    a->setAnimation(0, "Lipsing", true);
    b->setAnimation(0, "Idle_M_EB", true);
    game.stepSeconds(0.3f);
    EXPECT_EQ(a->getCurrent(0)->getAnimationName(), "Lipsing");
    EXPECT_EQ(b->getCurrent(0)->getAnimationName(), "Idle_M_EB");
}

TEST(SkeletonLoader, AnUnheldNodeGoesWithTheFrameWhileTheCachedDataStays) {
    GameDriver game;
    mHelper::clearSkeletonCache();
    long before = Ref::liveObjects();
    mHelper::createAnimation("Bench.json", "Bench.atlas", 1.0f);
    // Ending the frame releases the unretained node, which leaves the cache's reference as the
    // renderer's only one.
    game.step();
    // Must stop the test here if the entry is absent, because operator[] below would insert a null
    // one and cached would be dereferenced.
    ASSERT_EQ(skeleRendererCache.count("Bench.json"), 1u);
    SkeletonRenderer* cached = skeleRendererCache["Bench.json"].get();
    EXPECT_EQ(cached->getReferenceCount(), 1u);
    EXPECT_GT(Ref::liveObjects(), before);  // the renderer and its data
    SkeletonAnimation* again = mHelper::createAnimation("Bench.json", "Bench.atlas", 1.0f);
    EXPECT_EQ(again->getSkeletonData(), cached->getSkeletonData());
}

TEST(SkeletonLoader, AMissingFileGivesAnInertNodeAndCachesNothingSoALaterCallRetries) {
    GameDriver game;
    game.strict()->allow("Nope.json");
    game.strict()->allow("Nope.atlas");
    mHelper::clearSkeletonCache();
    SkeletonAnimation* node = mHelper::createAnimation("Nope.json", "Nope.atlas", 1.0f);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isInert());
    EXPECT_TRUE(node->getBoundingBox().isEmpty());
    // count() looks without inserting; a failed load kept here would be served to later calls.
    EXPECT_EQ(skeleRendererCache.count("Nope.json"), 0u);
}

}  // namespace
