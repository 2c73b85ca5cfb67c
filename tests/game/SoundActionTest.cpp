/*
 * Runs a sound action against a recording audio backend and checks when its clip starts, how long
 * it sounds and whether the action stops it. The fixture puts a bare node into a scene of its own,
 * and the tests run actions on that node or on a child of it. Helpers then read the backend's call
 * log and its list of playing effects. The clip is set to outlast the action, so silence soon
 * after the action's end comes from a stop and not from the clip running out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/CCSoundAction.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// A pack sound no scene here plays by itself; each case gives it the clip
// length it needs.
const char* const kClip = "road_title.mp3";

struct SoundActionTest : ::testing::Test {
    // A new driver for each test, so play counts and the call log don't carry over from one test
    // to the next.
    GameDriver game;
    Node* carrier = nullptr;

    // The step after replaceScene lets the director switch scenes before a test runs an action on
    // the carrier.
    void SetUp() override {
        Scene* quiet = Scene::create();
        carrier = Node::create();
        quiet->addChild(carrier);
        Director::getInstance()->replaceScene(quiet);
        game.step();
    }

    // Ids of the clip's plays since the log was last cleared, in call order; a clip that has
    // already ended still counts.
    std::vector<unsigned> idsOfClip() const {
        std::vector<unsigned> ids;
        for (const AudioCall& c : game.audio()->callsOf(AudioCall::Op::PlayEffect))
            if (c.file == kClip) ids.push_back(c.id);
        return ids;
    }
    int sounding() const {
        int n = 0;
        for (unsigned id : game.audio()->playingEffects()) n += game.audio()->fileOf(id) == kClip ? 1 : 0;
        return n;
    }
    // A stop call is matched by effect id, so stops of other sounds are left out.
    int cuts() const {
        const std::vector<unsigned> ours = idsOfClip();
        int n = 0;
        for (const AudioCall& c : game.audio()->callsOf(AudioCall::Op::StopEffect))
            n += std::find(ours.begin(), ours.end(), c.id) != ours.end() ? 1 : 0;
        return n;
    }
};

enum class Interrupt { None, StopAllActions, RemoveNode };

// `plays` adds up from the start of the case, while `sounding` is what is heard at that moment: 3
// and 1 mean two earlier plays are already silent.
struct Check {
    float at;  // seconds after the action was run
    int plays;
    int sounding;
};

// Checks must be in rising time, as the clock only runs forward, and the last must lie after
// interruptAt or the interruption never happens.
struct StopCase {
    const char* name;
    // A factory, so that each action is made only when its own case runs.
    std::function<Action*()> make;
    double clipLength;
    Interrupt interrupt;
    float interruptAt;
    std::vector<Check> checks;
    int cuts;  // stops of our clip's effects by the end
};

TEST_F(SoundActionTest, ClipIsCutExactlyWhenTheEngineStopsTheAction) {
    // For the counted repeat, passes of 0.16 s start at 0, 0.16 and 0.32 and end at 0.48: two
    // plays by 0.25, three by 0.4, silence by 0.6. The endless repeat restarts at 0.5 and 1.0
    // without a stop, so its 2 s clips overlap and three sound at 1.25.
    const StopCase cases[] = {
        {"alone, cut when its time is up",
         [] { return CCSoundAction::create(kClip, 0.5); },
         5.0,
         Interrupt::None,
         0,
         {{0.0f, 1, 1}, {0.45f, 1, 1}, {0.55f, 1, 0}},
         1},
        {"sequence step, cut when the sequence moves on",
         [] { return Sequence::create(DelayTime::create(2), CCSoundAction::create(kClip, 3), DelayTime::create(1)); },
         10.0,
         Interrupt::None,
         0,
         {{1.9f, 0, 0}, {2.1f, 1, 1}, {4.9f, 1, 1}, {5.1f, 1, 0}},
         1},
        {"last step, cut when the sequence ends",
         [] { return Sequence::create(DelayTime::create(0.5f), CCSoundAction::create(kClip, 1)); },
         10.0,
         Interrupt::None,
         0,
         {{1.4f, 1, 1}, {1.6f, 1, 0}},
         1},
        {"counted repeat, cut and replayed at every pass",
         [] { return Repeat::create(CCSoundAction::create(kClip, 0.16), 3); },
         1.0,
         Interrupt::None,
         0,
         {{0.1f, 1, 1}, {0.25f, 2, 1}, {0.4f, 3, 1}, {0.6f, 3, 0}},
         3},
        {"endless repeat, restarted without a cut",
         [] { return RepeatForever::create(CCSoundAction::create(kClip, 0.5)); },
         2.0,
         Interrupt::None,
         0,
         {{0.75f, 2, 2}, {1.25f, 3, 3}},
         0},
        {"all actions of the node stopped, clip plays out",
         [] { return CCSoundAction::create(kClip, 2); },
         3.0,
         Interrupt::StopAllActions,
         0.5f,
         {{0.6f, 1, 1}, {2.5f, 1, 1}, {3.1f, 1, 0}},
         0},
        {"node removed, clip plays out",
         [] { return CCSoundAction::create(kClip, 2); },
         3.0,
         Interrupt::RemoveNode,
         0.5f,
         {{0.6f, 1, 1}, {2.5f, 1, 1}, {3.1f, 1, 0}},
         0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.audio()->setClipLength(kClip, c.clipLength);
        game.audio()->clearCalls();
        Node* node = Node::create();
        carrier->addChild(node);
        const double start = game.time();
        node->runAction(c.make());
        // Cases without an interruption count as already interrupted, which also makes the branch
        // below run at most once; the node is not touched after its removal.
        bool interrupted = c.interrupt == Interrupt::None;
        for (const Check& check : c.checks) {
            // The small tolerance keeps rounding in the summed frame times from adding an extra
            // step. A check at 0 takes no step, so the clip must start within runAction itself.
            while (game.time() - start < check.at - 1e-6) {
                if (!interrupted && game.time() - start >= c.interruptAt - 1e-6) {
                    interrupted = true;
                    if (c.interrupt == Interrupt::StopAllActions) node->stopAllActions();
                    if (c.interrupt == Interrupt::RemoveNode) node->removeFromParent();
                }
                game.step();
            }
            SCOPED_TRACE(check.at);
            EXPECT_EQ(static_cast<int>(idsOfClip().size()), check.plays);
            EXPECT_EQ(sounding(), check.sounding);
        }
        // Read before the clean-up below, whose stops are not the action's.
        EXPECT_EQ(cuts(), c.cuts);
        // Ends an endless repeat, which would go on playing into the next case; clips left
        // sounding would likewise spoil its count.
        carrier->removeAllChildren();
        AudioEngine::getInstance()->stopAllEffects();
        game.step();
    }
}

TEST_F(SoundActionTest, PlaysPlainlyAndKeepsTheIdOfItsLatestStart) {
    game.audio()->setClipLength(kClip, 5.0);
    game.audio()->clearCalls();
    // The reference keeps the action alive once the carrier is done with it, so its id can still
    // be read at the end.
    RefPtr<CCSoundAction> action(CCSoundAction::create(kClip, 0.5));
    ASSERT_NE(action.get(), nullptr);
    EXPECT_EQ(action->getID(), 0u);
    EXPECT_EQ(action->getFileName(), kClip);
    EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);

    carrier->runAction(action.get());
    const std::vector<AudioCall> plays = game.audio()->callsOf(AudioCall::Op::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(action->getID(), plays[0].id);
    EXPECT_NE(plays[0].id, 0u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.0f);
    EXPECT_EQ(plays[0].pan, 0.0f);
    EXPECT_EQ(plays[0].gain, 1.0f);
    game.stepSeconds(0.6f);
    // The clip lasts 5 s, so silence after 0.6 s is the action's doing; the id stays that of the
    // stopped play.
    EXPECT_FALSE(game.audio()->isPlaying(plays[0].id));
    EXPECT_EQ(action->getID(), plays[0].id);
    EXPECT_EQ(carrier->getNumberOfRunningActions(), 0u);
}

TEST_F(SoundActionTest, CopiesAreIndependentAndPlayTheSameClipAgain) {
    game.audio()->setClipLength(kClip, 5.0);
    RefPtr<CCSoundAction> original(CCSoundAction::create(kClip, 0.25));
    carrier->runAction(original.get());
    game.stepSeconds(0.3f);
    const unsigned first = original->getID();

    // Both ways of copying must give the same result: reversing a sound action still plays the
    // clip forward for the same time.
    const std::function<CCSoundAction*()> copies[] = {[&] { return original->clone(); },
                                                      [&] { return original->reverse(); }};
    for (const auto& copyOf : copies) {
        RefPtr<CCSoundAction> copy(copyOf());
        ASSERT_NE(copy.get(), nullptr);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(copy->getFileName(), kClip);
        EXPECT_FLOAT_EQ(copy->getDuration(), 0.25f);
        // The original has already played, yet its copy starts with no id of its own.
        EXPECT_EQ(copy->getID(), 0u);
        carrier->runAction(copy.get());
        EXPECT_NE(copy->getID(), first);
        EXPECT_TRUE(game.audio()->isPlaying(copy->getID()));
        EXPECT_EQ(original->getID(), first);
        game.stepSeconds(0.3f);
        EXPECT_FALSE(game.audio()->isPlaying(copy->getID()));
    }
    // One play by the original and one by each of the two copies.
    EXPECT_EQ(game.audio()->playCount(kClip), 3);
}

}  // namespace
