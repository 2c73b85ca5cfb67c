/*
 * Plays the clips of a small skeleton rig on nodes and compares bones, slots, bounds and drawn
 * quads with values worked out by hand. Nodes come from one shared data object that the fixture
 * loads, so tests can also tell per-node state from shared state. Time reaches a node in two ways:
 * a direct update() with an exact step, or a running scene whose scheduler the driver steps frame
 * by frame. Drawing is observed by visiting a node with a renderer that only records what it is
 * given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

struct Quad {
    Texture2D* texture;
    Vertex v[4];
};

// Keeps what the nodes draw.
class RecordingRenderer : public Renderer {
public:
    // Frame calls do nothing here: the tests call visit() on a node directly, so the recorder sees
    // just the triangles and a test clears the list itself between visits.
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t*,
                       size_t) override {
        // An attachment is drawn as one quad. In a void function a failed ASSERT only leaves this
        // call, so the odd draw is reported and not recorded, while the visit goes on.
        ASSERT_EQ(vertexCount, 4u);
        Quad q{state.texture, {}};
        // The vertices are copied, so that a test can still read them after the visit has
        // returned.
        for (size_t i = 0; i < 4; ++i) q.v[i] = vertices[i];
        quads.push_back(q);
    }
    // Drawing into textures is not what these tests look at.
    Size getOutputSize() const override { return {1024, 768}; }
    bool beginRenderTarget(Texture2D*) override { return false; }
    void endRenderTarget() override {}
    void clear(const Color4F&) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    std::vector<Quad> quads;
};

// The tolerance leaves room for positions that went through sines and cosines in single precision.
void expectVec(Vec2 v, float x, float y, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// The fixture rig: a body on the root, an arm bone standing up from (10, 20)
// with a 50 long arm picture, and a hand bone at its tip.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // File names in the tests are relative to this folder. FileUtils is a shared instance, so
        // TearDown resets it or the path would leak into later tests.
        FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/skeleton"});
        owner = SkeletonRenderer::createWithFile("rig/rig.json", "rig/rig.atlas", 1.0f);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a rig
        // that did not load.
        ASSERT_FALSE(owner->isInert());
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the driver still exists when the
        // owner's reference is dropped.
        owner.reset();
        FileUtils::getInstance()->reset();
    }

    // Each call gives a new node on the owner's data. It needs the owner to be present, so a test
    // that resets the owner has to make its nodes first.
    SkeletonAnimation* make() { return SkeletonAnimation::createWithData(owner->getSkeletonData()); }

    // Runs a scene holding the nodes, so they advance on the scheduler.
    Scene* runWith(std::initializer_list<Node*> nodes) {
        // The nodes are added in list order, which the completion order in the looping test relies
        // on. Tests that need exact time steps skip this and call update() themselves.
        Scene* scene = Scene::create();
        for (Node* n : nodes) scene->addChild(n);
        driver.run(scene);
        return scene;
    }

    EngineDriver driver;
    RefPtr<SkeletonRenderer> owner;
};

TEST_F(SkeletonAnimationTest, SetupPoseTurnsFileAnglesIntoClockwiseOnes) {
    SkeletonAnimation* node = make();
    const Bone* arm = node->findBone("arm");
    const Bone* hand = node->findBone("hand");
    ASSERT_TRUE(arm && hand);
    EXPECT_FLOAT_EQ(arm->getRotation(), -90);
    // The root bone is not turned, so the arm's world angle equals its local one. The hand sits at
    // the tip of the arm: 50 above (10, 20) is (10, 70).
    EXPECT_NEAR(arm->getWorldRotation(), -90, 1e-4);
    // Counter-clockwise in the file: the arm points up, not down.
    expectVec(hand->getWorldPosition(), 10, 70);
    EXPECT_EQ(node->findBone("leg"), nullptr);
}

TEST_F(SkeletonAnimationTest, AnAnimationPosesBonesAndSlotsAsItsKeysSay) {
    SkeletonAnimation* node = make();
    ASSERT_NE(node->setAnimation(0, "wave", false), nullptr);
    struct Case {
        float time;
        float armRotation;
        Vec2 hand;
        Vec2 handScale;
        const char* handAttachment;  // null: hidden
        float armAlpha;
    };
    // The arm's length along each axis when it points diagonally, at -135 degrees: about 35.36,
    // which puts the hand near (-25.36, 55.36) at 0.5 s.
    const float r = 50 * 0.70710678f;
    // The arm turns from -90 to -180 in the first second and back in the next. The hand's second
    // translation key moves it 10 further out, so its distance becomes 60 at 1.0 s. Hand scale
    // grows by 1 and 0.5 a second, and the arm's alpha falls by 0.5 a second, starting from the
    // keyed 1 and not from the setup tint.
    const Case cases[] = {
        // Stepped translation holds its first key until the second.
        {0.0f, -90, {10, 70}, {1, 1}, "hand_open", 1},
        {0.5f, -135, {10 - r, 20 + r}, {1.5f, 1.25f}, "hand_closed", 0.75f},
        {1.0f, -180, {10 - 60, 20}, {2, 1.5f}, "hand_closed", 0.5f},
        {1.5f, -135, {10 - 60 * 0.70710678f, 20 + 60 * 0.70710678f}, {2.5f, 1.75f}, nullptr, 0.25f},
        // A single play holds its last pose.
        {3.0f, -90, {10, 80}, {3, 2}, nullptr, 0},
    };
    float at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // update() takes a step, not a time, so each case passes the difference from the one
        // before: 0, 0.5, 0.5, 0.5, 1.5. The first step of 0 still applies the pose of time 0.
        node->update(c.time - at);
        at = c.time;
        EXPECT_NEAR(node->findBone("arm")->getRotation(), c.armRotation, 1e-3);
        expectVec(node->findBone("hand")->getWorldPosition(), c.hand.x, c.hand.y);
        EXPECT_NEAR(node->findBone("hand")->getScaleX(), c.handScale.x, 1e-4);
        EXPECT_NEAR(node->findBone("hand")->getScaleY(), c.handScale.y, 1e-4);
        const RegionAttachment* shown = node->findSlot("hand")->getAttachment();
        if (c.handAttachment) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->name, c.handAttachment);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        EXPECT_NEAR(node->findSlot("arm")->getColor().a, c.armAlpha, 1e-4);
    }
}

TEST_F(SkeletonAnimationTest, CurvedKeysEaseTheMotion) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "jump", false);
    node->update(0.125f);  // a quarter of the way in time is 7/8 of the way up on this curve
    // The jump rises 100 units, so 7/8 of the way is 87.5; a linear key would be at 25 by now.
    expectVec(node->findBone("root")->getWorldPosition(), 0, 87.5f);
}

TEST_F(SkeletonAnimationTest, RotationKeysTurnTheWayTheirFormatMeans) {
    // Older exports ("angle") mean the short way round; newer ones ("value")
    // mean exactly the numbers given.
    struct Case {
        const char* key;
        float midway;
    };
    // From 170 to -170 the short way is 20 degrees through 180, so midway is 180. Taken literally
    // the numbers fall by 340 and pass 0 midway. The sign of the first case does not matter,
    // because the check below ignores full turns.
    const Case cases[] = {{"angle", -180}, {"value", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string k = c.key;
        const std::string json = R"({"bones":[{"name":"root"}],"animations":{"turn":{"bones":{"root":{"rotate":[
            {"time":0,")" + k + R"(":170},{"time":1,")" +
                                 k + R"(":-170}]}}}}})";
        // No slot needs a picture, but an atlas without any page is refused, so the text names one
        // page and no region.
        RefPtr<SkeletonData> data =
            SkeletonData::createWithJson(json, Atlas::createWithText("p.png\nsize: 8,8\n", ""), 1, "turn");
        ASSERT_TRUE(data);
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
        node->setAnimation(0, "turn", false);
        node->update(0.5f);
        const float rot = node->findBone("root")->getRotation();
        // remainder() folds the difference to the nearest full turn: 180 against -180 differs by
        // 360, which counts as 0.
        EXPECT_NEAR(std::remainder(rot - c.midway, 360.0f), 0, 1e-3) << rot;
    }
}

TEST_F(SkeletonAnimationTest, LoopsWrapAndReportEachCompletion) {
    SkeletonAnimation* looping = make();
    SkeletonAnimation* once = make();
    std::vector<std::string> completed;
    auto record = [&](const char* who) {
        // The inner parentheses matter: ":" joins the std::string name first, and then who can be
        // put in front. Joining who and ":" directly would add two char pointers, which does not
        // compile.
        return [&completed, who](TrackEntry* e) { completed.push_back(who + (":" + e->getAnimationName())); };
    };
    looping->setCompleteListener(record("loop"));
    once->setCompleteListener(record("once"));
    TrackEntry* loopEntry = looping->setAnimation(0, "nod", true);
    once->setAnimation(0, "nod", false);
    runWith({looping, once});

    driver.stepSeconds(0.75f);  // into the second loop
    // "nod" turns the arm 30 degrees clockwise over 0.5 s.
    const float t = static_cast<float>(driver.time());
    ASSERT_GT(t, 0.5f);
    // Track time keeps growing across loops while the pose wraps: at 0.75 s the looping arm is
    // 0.25 s into its second pass, at -75, and the single play holds its end at -60.
    EXPECT_NEAR(loopEntry->getTrackTime(), t, 1e-4);
    EXPECT_NEAR(looping->findBone("arm")->getRotation(), -90 + 30 * (t - 0.5f) / 0.5f, 1e-2);
    EXPECT_NEAR(once->findBone("arm")->getRotation(), -90 + 30, 1e-3);
    driver.stepSeconds(1.0f);
    EXPECT_EQ(loopEntry->getCompletionCount(), 3u);
    // Both nodes complete at 0.5 s, the looping one first as it was added first. By about 1.75 s
    // the loop has also completed at 1.0 and 1.5, while the single play reports nothing more.
    EXPECT_EQ(completed, (std::vector<std::string>{"loop:nod", "once:nod", "loop:nod", "loop:nod"}));
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowTheCurrentOne) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "nod", false);
    // With a zero delay the entry starts when the current animation ends, at 0.5 s here.
    TrackEntry* next = node->addAnimation(0, "wave", true, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "nod");
    node->update(0.4f);
    EXPECT_EQ(node->getCurrent()->getAnimationName(), "nod");
    node->update(0.2f);  // 0.1 s past the end of "nod"
    ASSERT_EQ(node->getCurrent(), next);
    // The time left over from the step goes to the new entry: 0.6 s less 0.5 s is 0.1 s, and the
    // arm turns 90 degrees a second in "wave", which gives the 9 degrees below.
    EXPECT_NEAR(next->getTrackTime(), 0.1f, 1e-5);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), -90 - 9, 1e-3);

    // On a looping entry a zero delay waits for the end of its current loop;
    // a positive delay counts from its start.
    SkeletonAnimation* other = make();
    other->setAnimation(0, "nod", true);
    other->update(0.7f);
    // At 0.7 s "nod" is in its second loop, which ends at 1.0. So it still plays at 0.95 and has
    // given way at 1.05.
    TrackEntry* afterLoop = other->addAnimation(0, "jump", false, 0);
    other->update(0.25f);
    EXPECT_EQ(other->getCurrent()->getAnimationName(), "nod");
    other->update(0.1f);
    EXPECT_EQ(other->getCurrent(), afterLoop);
    TrackEntry* timed = other->addAnimation(0, "wave", false, 0.3f);
    other->update(0.25f);
    EXPECT_EQ(other->getCurrent(), afterLoop);
    other->update(0.1f);
    EXPECT_EQ(other->getCurrent(), timed);
}

TEST_F(SkeletonAnimationTest, AnimationAddedToAnEmptyTrackWaitsForItsDelay) {
    SkeletonAnimation* node = make();
    // There is no current entry to wait for, so the delay runs from now: at 0.4 s the root has not
    // moved, and at 0.6 s the entry is 0.1 s in.
    TrackEntry* e = node->addAnimation(0, "jump", false, 0.5f);
    node->update(0.4f);
    expectVec(node->findBone("root")->getWorldPosition(), 0, 0);
    node->update(0.2f);
    EXPECT_NEAR(e->getTrackTime(), 0.1f, 1e-5);
    EXPECT_GT(node->findBone("root")->getWorldPosition().y, 0);
}

TEST_F(SkeletonAnimationTest, ClearingReturnsToTheSetupPoseAndDropsKeyedTints) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "wave", true);
    node->setAnimation(1, "jump", false);
    // After 1 s the jump has finished and holds its height of 100, while "wave" is halfway, with
    // the arm at -180 and its alpha at 0.5.
    node->update(1.0f);
    EXPECT_NEAR(node->findBone("root")->getWorldPosition().y, 100, 1e-3);
    EXPECT_NEAR(node->findSlot("arm")->getColor().a, 0.5f, 1e-4);

    node->clearTrack(1);
    // Clearing only drops the entry; a step of zero time then poses the skeleton again, so the
    // effect can be checked without moving track 0.
    node->update(0.0f);
    EXPECT_NEAR(node->findBone("root")->getWorldPosition().y, 0, 1e-3);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), -180, 1e-3);  // track 0 still plays

    node->clearTracks();
    node->update(0.0f);
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), -90, 1e-3);
    // The rig's own tint for this slot is back, not the last keyed alpha of 0.5 nor a plain 1.
    EXPECT_NEAR(node->findSlot("arm")->getColor().a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(node->findSlot("hand")->getAttachment()->name, "hand_open");
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsUpEveryTrack) {
    SkeletonAnimation* node = make();
    node->setTimeScale(2);
    TrackEntry* e = node->setAnimation(0, "wave", false);
    node->update(0.25f);
    EXPECT_FLOAT_EQ(e->getTrackTime(), 0.5f);
    // A negative scale is held at 0, so time cannot run backwards.
    node->setTimeScale(-1);
    EXPECT_EQ(node->getTimeScale(), 0);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationsAreReportedOnce) {
    SkeletonAnimation* node = make();
    EXPECT_EQ(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "dance", true, 0), nullptr);
    // A second node asks for the same name: the report is kept once for the shared data, not once
    // per node, so three failed requests leave one line.
    EXPECT_EQ(make()->setAnimation(0, "dance", true), nullptr);
    int lines = 0;
    for (const std::string& l : driver.logLines()) lines += l == "Skeleton \"rig/rig.json\": no animation \"dance\"";
    EXPECT_EQ(lines, 1);
}

TEST_F(SkeletonAnimationTest, ListenersMayChangeTracksOrRemoveTheNode) {
    SkeletonAnimation* node = make();
    Scene* scene = runWith({node});
    int calls = 0;
    node->setCompleteListener([&](TrackEntry* e) {
        ++calls;
        EXPECT_EQ(e->getAnimationName(), "nod");  // still readable although replaced below
        // Replaces the completed entry from inside its own listener. The entry has to outlive this
        // call, because the listener still holds a pointer to it.
        node->setAnimation(0, "jump", false);
        EXPECT_EQ(e->getAnimationName(), "nod");
        // The scene may have held the last lasting reference, so nothing touches the node after
        // this. It no longer advances either, which is why the new "jump" brings no second call.
        node->removeFromParent();
    });
    node->setAnimation(0, "nod", false);
    driver.stepSeconds(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, NodesOnOneDataStayIndependent) {
    SkeletonAnimation* a = make();
    SkeletonAnimation* b = make();
    EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
    a->setAnimation(0, "wave", true);
    // Written to the slot of one node only; the shared setup colour, and with it the other node,
    // has to stay as it was.
    a->findSlot("body")->setColor({1, 0, 0, 0.5f});
    a->setScaleX(-1);
    runWith({a, b});
    driver.stepSeconds(0.5f);
    EXPECT_NEAR(a->findBone("arm")->getRotation(), -90 - 90 * static_cast<float>(driver.time()), 1e-2);
    EXPECT_EQ(b->getCurrent(), nullptr);
    EXPECT_FLOAT_EQ(b->findBone("arm")->getRotation(), -90);
    EXPECT_FLOAT_EQ(b->findSlot("body")->getColor().a, 1);
    EXPECT_FLOAT_EQ(a->findSlot("body")->getColor().a, 0.5f);  // no timeline keys it: it stays
    EXPECT_EQ(b->getScaleX(), 1);
}

TEST_F(SkeletonAnimationTest, NodesKeepSharedDataAliveAfterItsOwnerGoes) {
    SkeletonAnimation* node = make();
    runWith({node});
    owner.reset();
    driver.step();  // the owner's own reference lapses with the frame's pool
    node->setAnimation(0, "wave", false);
    driver.stepSeconds(0.5f);
    // The arm turns 90 degrees a second, so one degree of slack is about 11 ms. Three drawn quads
    // then show that the atlas and its regions survived along with the animations.
    EXPECT_NEAR(node->findBone("arm")->getRotation(), -135, 1);
    RecordingRenderer r;
    node->visit(&r, AffineTransform::identity());
    EXPECT_EQ(r.quads.size(), 3u);
}

TEST_F(SkeletonAnimationTest, BoundsFollowThePoseInOwnAndParentSpace) {
    SkeletonAnimation* node = make();
    // Body [-20, 20] x [0, 60]; the upright arm [5, 15] x [20, 70]; the hand
    // [5, 15] x [65, 75].
    expectRect(node->getLocalBounds(), -20, 0, 40, 75);

    node->setAnimation(0, "wave", false);
    node->update(1.0f);
    // The arm lies to the left from (10, 20): [-40, 10] x [15, 25]. The hand
    // bone at (-50, 20), turned the same way and scaled 2 x 1.5, shows the
    // closed picture ([-4, 4] x [-3, 3] on the bone): [-58, -42] x [15.5, 24.5].
    expectRect(node->getLocalBounds(), -58, 0, 78, 60);

    node->setPosition(100, 50);
    node->setScale(-2, 0.5f);
    // Local x from -58 to 20 times -2, plus 100, gives 60 to 216, and y from 0 to 60 times 0.5,
    // plus 50, gives 50 to 80. The mirroring swaps the left and right edges, and the box still has
    // to come out with a positive width.
    expectRect(node->getBoundingBox(), 60, 50, 156, 30);

    // The touch test of a mirrored node: a point converted into its space.
    runWith({node});
    EXPECT_TRUE(node->getLocalBounds().containsPoint(node->convertToNodeSpace({100, 65})));
    // Local x = 25 lies right of the body, which on the mirrored node is left.
    EXPECT_FALSE(node->getLocalBounds().containsPoint(node->convertToNodeSpace({50, 65})));
    // Local x here is (205 - 100) / -2 = -52.5, the far end of the arm, which the mirrored node
    // shows on its right.
    EXPECT_TRUE(node->getBoundingBox().containsPoint({205, 65}));
}

TEST_F(SkeletonAnimationTest, DrawsEachShownSlotBackToFrontTintedAndMirrored) {
    SkeletonAnimation* node = make();
    node->setPosition(100, 0);
    node->setScaleX(-1);
    node->setOpacity(128);
    RecordingRenderer r;
    node->visit(&r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 3u);
    Texture2D* page = owner->getSkeletonData()->getAtlas().getPages()[0]->texture.get();
    for (const Quad& q : r.quads) EXPECT_EQ(q.texture, page);

    // The body, mirrored about x = 100.
    expectVec(r.quads[0].v[0].position, 120, 0);
    // Vertex 0 is the bottom left corner and vertex 3 the top right one, so mirroring puts them at
    // 100 + 20 and 100 - 20.
    expectVec(r.quads[0].v[3].position, 80, 60);
    expectVec(r.quads[0].v[0].texCoord, 0, 30 / 32.0f);
    // An opacity of 128 is 0.502 of 255, and premultiplying lowers the colour channels along with
    // alpha, so white becomes 128 in all four.
    EXPECT_EQ(r.quads[0].v[0].color, (Color4B{128, 128, 128, 128}));
    // The arm slot is red at half alpha; with the node at half opacity and
    // premultiplied: 1 * 0.502 * 0.502.
    EXPECT_EQ(r.quads[1].v[0].color, (Color4B{64, 0, 0, 64}));

    // Transparent slots are skipped; a hidden node draws nothing.
    node->findSlot("hand")->setColor({1, 1, 1, 0});
    r.quads.clear();
    node->visit(&r, AffineTransform::identity());
    EXPECT_EQ(r.quads.size(), 2u);
    node->setVisible(false);
    r.quads.clear();
    node->visit(&r, AffineTransform::identity());
    EXPECT_TRUE(r.quads.empty());
}

TEST_F(SkeletonAnimationTest, BrokenFilesGiveInertNodes) {
    struct Case {
        const char* json;
        const char* atlas;
    };
    const Case cases[] = {
        {"nowhere.json", "rig/rig.atlas"},   {"rig/rig.json", "nowhere.atlas"},
        {"truncated.json", "rig/rig.atlas"}, {"unknown_parent.json", "rig/rig.atlas"},
        {"rig/rig.json", "empty.atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The log is emptied for each case, so that a line from an earlier broken file cannot
        // stand in for a missing one.
        driver.clearLog();
        SkeletonAnimation* node = SkeletonAnimation::createWithFile(c.json, c.atlas, 1.0f);
        // A failed load still gives a node, so callers can place it, add it and ask it things
        // without a null check. Lookups on it return null, and it draws nothing.
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(driver.logLines().empty());
        EXPECT_TRUE(node->isInert());
        EXPECT_EQ(node->getSkeletonData(), nullptr);
        EXPECT_EQ(node->setAnimation(0, "wave", true), nullptr);
        EXPECT_EQ(node->findSlot("arm"), nullptr);
        // The node is moved to the very point tested below: an empty box must not contain even its
        // own origin.
        node->setPosition(10, 20);
        EXPECT_TRUE(node->getLocalBounds().isEmpty());
        EXPECT_TRUE(node->getBoundingBox().isEmpty());
        EXPECT_FALSE(node->getBoundingBox().containsPoint({10, 20}));
        Scene* scene = Scene::create();
        scene->addChild(node);
        driver.run(scene);
        driver.step(3);
        RecordingRenderer r;
        scene->visit(&r, AffineTransform::identity());
        EXPECT_TRUE(r.quads.empty());
    }
    EXPECT_TRUE(SkeletonAnimation::createWithData(nullptr)->isInert());
}

}  // namespace
