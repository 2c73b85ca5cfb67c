#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Stand-ins for the drawable nodes that implement the action interfaces.
class Gauge : public Node, public ProgressTarget {
public:
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    float percentage = 0;
};

class Picture : public Node, public FrameTarget, public FlipTarget {
public:
    void setFrameTexture(Texture2D* t) override {
        frame = t;
        // Counts every call, even one that passes the same texture again, so a test can tell
        // needless writes from real changes.
        ++swaps;
    }
    Texture2D* getFrameTexture() const override { return frame; }
    void setFlippedX(bool f) override { flippedX = f; }
    void setFlippedY(bool f) override { flippedY = f; }
    bool isFlippedX() const override { return flippedX; }
    bool isFlippedY() const override { return flippedY; }
    Texture2D* frame = nullptr;
    int swaps = 0;
    bool flippedX = false, flippedY = false;
};

struct Stage {
    EngineDriver driver;
    Scene* scene = nullptr;
    bool started = false;
    Stage() {
        scene = Scene::create();
        driver.run(scene);
    }
    template <class T = Node>
    T* add() {
        T* n = createAutoreleased<T>();
        scene->addChild(n);
        return n;
    }
    // Seconds from the first step of actions run since the stage was made.
    void advance(float seconds) {
        // Rounds to the nearest frame at 60 per second. An action's first step only marks time
        // zero, so the first call adds a frame: advance(0.5f) makes 31 steps at first and 30
        // later, and advance(0) makes one step at first and none later.
        driver.step(static_cast<int>(seconds * 60 + 0.5f) + (started ? 0 : 1));
        started = true;
    }
};

TEST(ActionKinds, ToActionsLandExactlyOnTheirTarget) {
    struct Case {
        const char* what;
        std::function<void(Node*)> prepare;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    // The two rotate rows show how the direction is chosen: 5 to -70 is a turn of -75 and ends on
    // -70 itself, while 350 to 10 goes 20 forward and ends on 370, since the node's angle is not
    // wrapped to a full turn.
    const Case cases[] = {
        {"move to an awkward point", [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [] {
             return MoveTo::create(0.7f, {123.456f, 78.9f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.456f, 78.9f)); }},
        {"fade to an odd opacity", [](Node*) {}, [] { return FadeTo::create(0.3f, 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"fade out", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.35f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade in", [](Node* n) { n->setOpacity(3); }, [] { return FadeIn::create(0.35f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"tint to", [](Node*) {}, [] { return TintTo::create(0.4f, 10, 200, 33); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 200, 33)); }},
        {"tint by, clamped",
         [](Node* n) {
             // Blue starts near its top so that the tint overshoots: 250 + 10 is 260 and ends as
             // 255, while red and green move to 150 and 50.
             n->setColor({100, 100, 250});
         },
         [] { return TintBy::create(0.4f, 50, -50, 10); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(150, 50, 255)); }},
        {"scale to per axis", [](Node*) {}, [] { return ScaleTo::create(0.3f, 1.2f, 0.7f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.2f);
             EXPECT_EQ(n->getScaleY(), 0.7f);
         }},
        {"rotate to, no wrap needed", [](Node* n) { n->setRotation(5); }, [] { return RotateTo::create(0.2f, -70); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -70); }},
        {"rotate to the short way round", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(0.2f, 10); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370); }},
        {"skew to", [](Node*) {}, [] { return SkewTo::create(0.2f, 15, -5); },
         [](Node* n) {
             EXPECT_EQ(n->getSkewX(), 15);
             EXPECT_EQ(n->getSkewY(), -5);
         }},
        {"skew by", [](Node* n) { n->setSkewX(10); }, [] { return SkewBy::create(0.2f, 5, 5); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 15);
             EXPECT_FLOAT_EQ(n->getSkewY(), 5);
         }},
        {"place", [](Node*) {},
         [] {
             return Place::create({7, 8});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 8)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        Node* n = s.add();
        c.prepare(n);
        n->runAction(c.make());
        // The longest row lasts 0.7 s, so after one second each action has ended and must have
        // left the node's list, the instant one included.
        s.advance(1);
        c.check(n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// A new node is fully opaque at 255, so half way to 0 the value is 127.5; cutting off the fraction
// would give 127.
TEST(ActionKinds, AFadeMidwayIsAnExactByte) {
    Stage s;
    Node* n = s.add();
    n->runAction(FadeTo::create(1, 0));
    s.advance(0.5f);
    EXPECT_EQ(n->getOpacity(), 128);  // 255 * 0.5 rounded
}

TEST(ActionKinds, ProgressActionsFillTheGauge) {
    Stage s;
    auto* g = s.add<Gauge>();
    // Set before the action starts, since ProgressTo goes from the value it finds: 20 + 80 * 0.5 =
    // 60 after half a second. The tolerance there is below one frame's change, 80 / 60 or about
    // 1.33.
    g->percentage = 20;
    g->runAction(Sequence::create(ProgressTo::create(1, 100), ProgressFromTo::create(1, 50, 0)));
    s.advance(0.5f);
    EXPECT_NEAR(g->percentage, 60, 0.5f);
    s.advance(0.5f);
    EXPECT_NEAR(g->percentage, 50, 1e-3);  // the second one starts from its own value
    s.advance(1.1f);
    EXPECT_FLOAT_EQ(g->percentage, 0);
}

TEST(ActionKinds, ActionsOnANodeWithoutTheirInterfaceLogOnceAndDoNothing) {
    Stage s;
    Node* plain = s.add();
    // Two rounds, so a message printed for every action rather than for every kind would show up
    // twice.
    for (int i = 0; i < 2; ++i) {
        plain->runAction(ProgressTo::create(0.1f, 100));
        plain->runAction(FlipX::create(true));
        plain->runAction(Animate::create(Animation::createWithFiles({"a.png"}, 0.1f)));
    }
    s.advance(0.5f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    // Each problem is logged once per run (an earlier test may have had it).
    size_t ignored = 0;
    for (const std::string& line : s.driver.logLines()) ignored += line.find("ignored") != std::string::npos;
    EXPECT_LE(ignored, 3u);
}

TEST(ActionKinds, AnimateShowsEachFrameInTurnAndKeepsTheLast) {
    Stage s;
    auto* p = s.add<Picture>();
    Texture2D* original = TextureCache::getInstance()->addImage("original.png");
    p->setFrameTexture(original);
    // Held by a RefPtr because the frames are compared long after the pool would have let the
    // animation go.
    RefPtr<Animation> anim = Animation::createWithFiles({"f1.png", "f2.png", "f3.png"}, 0.2f, 2);
    const auto& frames = anim->getFrames();
    ASSERT_EQ(frames.size(), 3u);  // missing files stand in as placeholders
    p->runAction(Animate::create(anim.get()));

    // The samples lie in the middle of the 0.2 s slots, so a frame of rounding cannot pick the
    // wrong picture: 0.7 s is in the fourth slot, frame 0 of the second pass. The last one is past
    // the end at 3 * 0.2 * 2 = 1.2 s.
    const float at[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.1f, 1.5f};
    const int shown[] = {0, 1, 2, 0, 1, 2, 2};
    float clock = 0;
    for (size_t i = 0; i < std::size(at); ++i) {
        s.advance(at[i] - clock);
        clock = at[i];
        EXPECT_EQ(p->frame, frames[shown[i]].get()) << "at " << at[i];
    }
    // Two passes of three frames make six changes; writing the texture on every step would count
    // far more.
    EXPECT_EQ(p->swaps, 1 + 6);  // the original, then only real changes
}

TEST(ActionKinds, AnimateRestoresTheOriginalFrameOnlyWhenAsked) {
    Stage s;
    auto* p = s.add<Picture>();
    Texture2D* original = TextureCache::getInstance()->addImage("original.png");
    p->setFrameTexture(original);
    Animation* anim = Animation::createWithFiles({"f1.png", "f2.png"}, 0.1f);
    // The picture to come back is the one shown when the action starts, so the original is set
    // before runAction.
    anim->setRestoreOriginalFrame(true);
    p->runAction(Animate::create(anim));
    s.advance(0.5f);
    EXPECT_EQ(p->frame, original);
}

TEST(ActionKinds, AnAnimationWithoutDelayEndsAtOnceOnItsLastFrame) {
    Stage s;
    auto* p = s.add<Picture>();
    RefPtr<Animation> anim = Animation::createWithFiles({"f1.png", "f2.png", "f3.png"}, 0);
    int after = 0;
    p->runAction(Sequence::create(Animate::create(anim.get()), CallFunc::create([&] { ++after; })));
    // This first call makes exactly one step, in which the animation must end and the sequence
    // must go on to its callback.
    s.advance(0);
    EXPECT_EQ(p->frame, anim->getFrames().back().get());
    EXPECT_EQ(after, 1);
}

TEST(ActionKinds, InstantsDoTheirOneThing) {
    Stage s;
    auto* p = s.add<Picture>();
    Node* seen = nullptr;
    int calls = 0;
    struct Owner {
        int hits = 0;
        void hit() { ++hits; }
    } owner;
    p->runAction(Sequence::create(Hide::create(), FlipX::create(true), FlipY::create(true), Place::create({3, 4}),
                                  CallFuncN::create([&](Node* n) { seen = n; }), CallFunc::create([&] { ++calls; }),
                                  CallFunc::create(&owner, &Owner::hit)));
    s.advance(0);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->flippedX);
    EXPECT_TRUE(p->flippedY);
    EXPECT_EQ(p->getPosition(), Vec2(3, 4));
    EXPECT_EQ(seen, p);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner.hits, 1);
    p->runAction(Show::create());
    // Steps the driver directly, since advance(0) makes no step once the stage has started.
    s.driver.step();
    EXPECT_TRUE(p->isVisible());
}

TEST(ActionKinds, RemoveSelfTakesTheNodeOutAndItsActionsWithIt) {
    Stage s;
    const long before = Ref::liveObjects();
    Node* n = s.add();
    n->setPosition(5, 0);
    float seenX = -1;
    // Moves 20 points a second from x 5, so the node is near x 7 when it is removed after 0.1 s.
    // The move is then far from done, and must be freed all the same.
    n->runAction(MoveBy::create(5, {100, 0}));
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFuncN::create([&](Node* self) { seenX = self->getPositionX(); })));
    s.advance(0.2f);
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
    // The node outlives the step that removed it, so the rest of that step
    // still finds it whole.
    EXPECT_GT(seenX, 5);
    s.driver.step();
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST(ActionKinds, ReversesPlayTheActionBackwards) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        Vec2 end;
    };
    // Each reverse runs from (100, 100).
    const Case cases[] = {
        {"move by",
         [] {
             return MoveBy::create(0.5f, {30, -10})->reverse();
         },
         {70, 110}},
        {"jump by",
         [] {
             return JumpBy::create(0.5f, {30, 0}, 20, 2)->reverse();
         },
         {70, 100}},
        {"a sequence with a step that has no reverse has none",
         [] {
             return Sequence::create(MoveBy::create(0.2f, {10, 0}), Place::create({0, 0}))->reverse();
         },
         {100, 100}},  // Place has no reverse, so neither has the sequence
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {0, 5}))->reverse();
         },
         {90, 95}},
        {"spawn",
         [] {
             return Spawn::create(MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.4f, {0, 5}))->reverse();
         },
         {90, 95}},
        {"repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {1, 0}), 5)->reverse();
         },
         {95, 100}},
        {"eased",
         [] {
             return EaseBackIn::create(MoveBy::create(0.3f, {0, 20}))->reverse();
         },
         {100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        Node* n = s.add();
        n->setPosition(100, 100);
        // A sequence that cannot be reversed gives null here; nothing is run then and the node
        // stays at (100, 100).
        if (FiniteTimeAction* r = c.make()) n->runAction(r);
        s.advance(1);
        EXPECT_NEAR(n->getPositionX(), c.end.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), c.end.y, 1e-3);
    }
}

TEST(ActionKinds, AReversedSpawnEndsAllItsPartsTogether) {
    Stage s;
    Node* n = s.add();
    n->setOpacity(0);
    // Reversed, the 0.5 s fade comes in the second half of the 1 s move, from 0.5 to 1 s. Had it
    // started at once, the opacity would be about 128 at 0.25 s.
    n->runAction(Spawn::create(MoveBy::create(1, {0, 10}), FadeOut::create(0.5f))->reverse());
    s.advance(0.25f);
    EXPECT_EQ(n->getOpacity(), 0);  // the fade waits for its turn at the end
    s.advance(1);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_NEAR(n->getPositionY(), -10, 1e-3);
}

TEST(ActionKinds, ClonesRunOnTheirOwn) {
    Stage s;
    Node* a = s.add();
    Node* b = s.add();
    Sequence* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 90));
    a->runAction(original);
    s.advance(0.5f);
    // Cloned half way through the original, the copy must still play from its beginning and leave
    // the original's progress alone.
    b->runAction(original->clone());
    // Makes 66 steps. The clone's first one marks its time zero, so it gets 65 / 60 or about 1.08
    // s, enough for its full second.
    s.advance(1.1f);
    EXPECT_NEAR(a->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 10, 1e-3);
    EXPECT_FLOAT_EQ(b->getRotation(), 90);
}

}  // namespace
