/*
 * Checks who keeps an autoreleased object alive, by comparing reference counts and a static count
 * of destroyed nodes around the draining of the pool, which happens in a driver step or by hand.
 * The count is shared, so the tests that read it zero it first.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

struct Tracked : Node {
    static int destroyed;
    ~Tracked() override { ++destroyed; }
    static Tracked* create() { return createAutoreleased<Tracked>(); }
};
int Tracked::destroyed = 0;

TEST(RefAndPool, WhatNothingHoldsIsGoneAfterTheFrameAndWhatIsHeldStays) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);
    Tracked::destroyed = 0;

    Tracked* loose = Tracked::create();
    Tracked* parented = Tracked::create();
    Tracked* kept = Tracked::create();
    scene->addChild(parented);
    RefPtr<Tracked> holder(kept);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    // One count belongs to the pool and one to the parent; the step takes the pool's away.
    EXPECT_EQ(parented->getReferenceCount(), 2u);

    driver.step();
    EXPECT_EQ(Tracked::destroyed, 1);  // only the loose one
    EXPECT_EQ(parented->getReferenceCount(), 1u);
    EXPECT_EQ(holder->getReferenceCount(), 1u);

    parented->removeFromParent();
    EXPECT_EQ(Tracked::destroyed, 2);
    holder.reset();
    EXPECT_EQ(Tracked::destroyed, 3);
}

TEST(RefAndPool, RefPtrResetToTheSameObjectKeepsItAlive) {
    EngineDriver driver;
    Tracked::destroyed = 0;
    RefPtr<Tracked> p(Tracked::create());
    // Leaves the pointer as the sole holder, so a reset that released before retaining would
    // destroy the object.
    AutoreleasePool::instance().clear();
    ASSERT_EQ(p->getReferenceCount(), 1u);
    p.reset(p.get());
    EXPECT_EQ(Tracked::destroyed, 0);
    EXPECT_EQ(p->getReferenceCount(), 1u);
}

TEST(RefAndPool, FailedInitYieldsNothingAndLeaksNothing) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    long before = Ref::liveObjects();
    EXPECT_EQ(createAutoreleased<Failing>(), nullptr);
    EXPECT_EQ(Ref::liveObjects(), before);
}

}  // namespace
