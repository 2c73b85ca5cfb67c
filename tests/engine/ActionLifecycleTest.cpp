/*
 * Checks in which frame an action's start and stop hooks run, and in what order, when actions are
 * nested, repeated or cut short. Probes are timed actions that write each hook to a journal; the
 * table test plays one action per row, with at most one interruption, and compares the whole
 * journal. The journal's clock is not read from the engine but set before each step. The other
 * tests take the largest repeat count and steps without length.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// The test's clock and the hooks seen, as "name+ time" (start) and
// "name- time" (stop), time in seconds since the action's first step.
struct Journal {
    double now = 0;
    std::vector<std::string> events;
    std::vector<float> progress;  // every update the probes saw

    // Two decimals, so a time is that of the frame, rounded: a stop in frame 10 is written "p-
    // 0.17".
    void note(const std::string& name, char hook) {
        char line[64];
        std::snprintf(line, sizeof line, "%s%c %.2f", name.c_str(), hook, now);
        events.emplace_back(line);
    }
};

// A timed action that only reports its hooks, as the game's sound action
// derives from the interval action and relies on when they run.
class Probe : public ActionInterval {
public:
    // The hooks use the journal without a null check, so each probe needs one. The caller gets an
    // autoreleased action and must hand it on before the pool is drained.
    static Probe* create(Journal* journal, std::string name, float seconds) {
        auto* p = new Probe();
        p->initWithDuration(seconds);
        p->_journal = journal;
        p->_name = std::move(name);
        p->autorelease();
        return p;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _journal->note(_name, '+');
    }
    void update(float t) override { _journal->progress.push_back(t); }
    void stop() override {
        ActionInterval::stop();
        _journal->note(_name, '-');
    }
    Probe* clone() const override { return create(_journal, _name, _duration); }
    Probe* reverse() const override { return clone(); }

private:
    Journal* _journal = nullptr;
    std::string _name;
};

enum class Interrupt { None, StopAll, StopByTag, RemoveNode, StopDirectly };

struct Case {
    const char* what;
    std::function<Action*(Journal*)> build;
    float runFor;
    Interrupt interrupt;
    float interruptAt;
    std::vector<std::string> expected;
    size_t runningAtEnd;
};

constexpr int kTag = 7;

// Runs the case's action on a node of a running scene, frame by frame.
std::vector<std::string> play(const Case& c, size_t* runningAtEnd) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);

    Journal journal;
    Action* action = c.build(&journal);
    action->setTag(kTag);
    node->runAction(action);
    const int frames = static_cast<int>(c.runFor * 60 + 0.5f);
    const int interruptFrame = static_cast<int>(c.interruptAt * 60 + 0.5f);
    // One step more than the frames, since the first marks time zero; k is thus the number of
    // frames since then.
    for (int k = 0; k <= frames; ++k) {
        // Set before the interrupt and the step, so hooks called by either get the time of this
        // frame.
        journal.now = k / 60.0;
        // The interrupt comes before the frame's step: cut at 0.5 s, that is at k 30, an action
        // was last updated in frame 29.
        if (k == interruptFrame) {
            switch (c.interrupt) {
                case Interrupt::None: break;
                case Interrupt::StopAll: node->stopAllActions(); break;
                case Interrupt::StopByTag: node->stopActionByTag(kTag); break;
                // The scene may have been the node's last owner, so from here on the pointer is
                // left alone and the count is reported as 0.
                case Interrupt::RemoveNode: node->removeFromParent(); break;
                case Interrupt::StopDirectly:
                    // How an owner ends an action with its hooks, then drops it.
                    action->stop();
                    // Takes the action off the node without a second stop hook; the rows that stop
                    // directly expect a single one.
                    node->stopAction(action);
                    break;
            }
        }
        driver.step();
    }
    *runningAtEnd = c.interrupt == Interrupt::RemoveNode ? 0 : node->getNumberOfRunningActions();
    return journal.events;
}

using V = std::vector<std::string>;

TEST(ActionLifecycle, StartAndStopHooksRunExactlyWhenTheGameExpects) {
    // The row with 0.16 s passes shows that leftover time is carried on. The passes end at 0.16,
    // 0.32 and 0.48 s, first seen in frames 10, 20 and 29 and written 0.17, 0.33 and 0.48;
    // starting each pass afresh at a frame would end the third in frame 30, at 0.50. Where one
    // step hands over to the next within a frame, the stop comes first.
    const Case cases[] = {
        {"alone, to its end", [](Journal* j) { return Probe::create(j, "p", 0.5f); }, 1, Interrupt::None, 0,
         V{"p+ 0.00", "p- 0.50"}, 0},
        {"a step starts when its turn comes and stops when the sequence moves on",
         [](Journal* j) { return Sequence::create(Probe::create(j, "a", 1), Probe::create(j, "b", 1)); }, 3,
         Interrupt::None, 0, V{"a+ 0.00", "a- 1.00", "b+ 1.00", "b- 2.00"}, 0},
        {"a delayed step: starts 2 s in, stops 5 s in",
         [](Journal* j) { return Sequence::create(DelayTime::create(2), Probe::create(j, "p", 3)); }, 6,
         Interrupt::None, 0, V{"p+ 2.00", "p- 5.00"}, 0},
        {"a counted repeat stops and restarts its body at every pass",
         [](Journal* j) { return Repeat::create(Probe::create(j, "p", 0.16f), 3); }, 1, Interrupt::None, 0,
         V{"p+ 0.00", "p- 0.17", "p+ 0.17", "p- 0.33", "p+ 0.33", "p- 0.48"}, 0},
        {"a repeat forever restarts its body without stopping it",
         [](Journal* j) { return RepeatForever::create(Probe::create(j, "p", 0.5f)); }, 1.2f, Interrupt::None, 0,
         V{"p+ 0.00", "p+ 0.50", "p+ 1.00"}, 1},
        {"inside a repeat forever a sequence still stops its steps",
         [](Journal* j) {
             // The repeat does not stop its body, yet "b- 0.50" is expected: the sequence itself
             // stops its last step on reaching its end.
             return RepeatForever::create(Sequence::create(Probe::create(j, "a", 0.25f), Probe::create(j, "b", 0.25f)));
         },
         0.6f, Interrupt::None, 0, V{"a+ 0.00", "a- 0.25", "b+ 0.25", "b- 0.50", "a+ 0.50"}, 1},
        {"the parts of a spawn stop when the spawn ends",
         [](Journal* j) { return Spawn::create(Probe::create(j, "a", 0.5f), Probe::create(j, "b", 1)); }, 1.5f,
         Interrupt::None, 0, V{"a+ 0.00", "b+ 0.00", "a- 1.00", "b- 1.00"}, 0},
        {"a stopped spawn stops its parts",
         [](Journal* j) { return Spawn::create(Probe::create(j, "a", 1), Probe::create(j, "b", 2)); }, 1,
         Interrupt::StopDirectly, 0.5f, V{"a+ 0.00", "b+ 0.00", "a- 0.50", "b- 0.50"}, 0},
        {"a stopped sequence stops its running step only",
         [](Journal* j) { return Sequence::create(Probe::create(j, "a", 1), Probe::create(j, "b", 1)); }, 1,
         Interrupt::StopDirectly, 0.5f, V{"a+ 0.00", "a- 0.50"}, 0},
        {"a stopped counted repeat stops its body mid-pass",
         [](Journal* j) { return Repeat::create(Probe::create(j, "p", 0.5f), 3); }, 1, Interrupt::StopDirectly, 0.75f,
         V{"p+ 0.00", "p- 0.50", "p+ 0.50", "p- 0.75"}, 0},
        {"stopping all actions runs no stop hook", [](Journal* j) { return Probe::create(j, "p", 0.5f); }, 1,
         Interrupt::StopAll, 0.25f, V{"p+ 0.00"}, 0},
        {"stopping all actions during the delay cancels the step",
         [](Journal* j) { return Sequence::create(DelayTime::create(0.5f), Probe::create(j, "p", 1)); }, 2,
         Interrupt::StopAll, 0.25f, V{}, 0},
        {"stopping by tag runs no stop hook of the running step",
         [](Journal* j) { return Sequence::create(DelayTime::create(0.5f), Probe::create(j, "p", 1)); }, 2,
         Interrupt::StopByTag, 1, V{"p+ 0.50"}, 0},
        {"removing the node runs no stop hook",
         [](Journal* j) { return Repeat::create(Probe::create(j, "p", 0.5f), 3); }, 2, Interrupt::RemoveNode, 0.75f,
         V{"p+ 0.00", "p- 0.50", "p+ 0.50"}, 0},
        {"an endless last step keeps the sequence running for ever",
         [](Journal* j) {
             return Sequence::create(Probe::create(j, "a", 0.5f), RepeatForever::create(Probe::create(j, "b", 0.5f)));
         },
         2.1f, Interrupt::None, 0, V{"a+ 0.00", "a- 0.50", "b+ 0.50", "b+ 1.00", "b+ 1.50", "b+ 2.00"}, 1},
        {"a repeat of a sequence: every pass stops each step once",
         [](Journal* j) {
             return Repeat::create(Sequence::create(Probe::create(j, "a", 0.25f), Probe::create(j, "b", 0.25f)), 2);
         },
         1.5f, Interrupt::None, 0,
         V{"a+ 0.00", "a- 0.25", "b+ 0.25", "b- 0.50", "a+ 0.50", "a- 0.75", "b+ 0.75", "b- 1.00"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t running = 0;
        EXPECT_EQ(play(c, &running), c.expected);
        EXPECT_EQ(running, c.runningAtEnd);
    }
}

TEST(ActionLifecycle, TheLargestCountedRepeatRunsItsBodyPassAfterPass) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);

    Journal journal;
    // Passes of 0.1 s this many times come to some 429 million seconds, where neighbouring float
    // values lie 32 s apart, so no pass could be told from a fraction of the whole.
    Repeat* repeat = Repeat::create(Probe::create(&journal, "p", 0.1f), 4294967295u);
    ASSERT_EQ(repeat->getTimes(), 4294967295u);
    node->runAction(Sequence::create(DelayTime::create(1), repeat));
    // The repeat starts after the 1 s delay and gets about 10.05 s: 100 full passes and half of
    // the next, which leaves room for a frame more or less.
    driver.stepSeconds(11.05f);

    // Ten seconds of passes, each one started, run from 0 to 1 and stopped.
    EXPECT_EQ(repeat->getPassesDone(), 100u);
    size_t starts = 0, stops = 0;
    // Reads the hook at index 1, which works because the probe's name is one letter long; the
    // chosen counter is then incremented.
    for (const std::string& e : journal.events) (e[1] == '+' ? starts : stops)++;
    EXPECT_EQ(stops, 100u);
    EXPECT_EQ(starts, 101u);
    size_t passEnds = 0;
    // Counts updates with exactly 1, so a pass that ends short of it or reports its end twice is
    // noticed.
    for (float t : journal.progress) passEnds += t == 1.0f;
    EXPECT_EQ(passEnds, 100u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A step without length must still have its full effect and use up no frame, so a single step
// takes the sequence through all of them and off the node.
TEST(ActionLifecycle, ZeroLengthStepsAllRunOnTheFirstStep) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);

    int calls = 0;
    // Built from a braced list; a trailing null (an old habit) is left out.
    node->runAction(Sequence::create({MoveTo::create(0, {40, 50}), DelayTime::create(0), Hide::create(),
                                      CallFunc::create([&] { ++calls; }), nullptr}));
    driver.step();
    EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Such a body never uses up the frame's time, so a repeat that tried to fill the frame with passes
// would not return. Five steps therefore make five calls, and the counted repeat still has
// billions of passes left.
TEST(ActionLifecycle, AnEndlessBodyWithoutLengthMakesOnePassPerFrame) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);

    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    node->runAction(Repeat::create(Sequence::create(Show::create(), Hide::create()), 4294967295u));
    driver.step(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

}  // namespace
