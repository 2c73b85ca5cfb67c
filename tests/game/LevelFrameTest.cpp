/*
 * Checks what LevelScene gives the levels built on it: the panel, the intro and its dimmer, touch
 * and back-key handling, voices, bursts and the finish. A small level, ChoreLevel, counts the
 * hooks that reach it, and the tests call the frame's methods on it directly. The level is built
 * without arguments, so its settings travel through variables that must be set before enter() is
 * called. Sound is read from a recording backend, which tells what was played, in what order and
 * what still sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/CCSoundAction.h"
#include "Classes/LevelScreen.h"
#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/GameDriver.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using testing_support::GameDriver;
using testing_support::mapButton;

namespace {

// What the next ChoreLevel is built with.
LevelScene::Frame nextFrame{.voiceSet = 9, .mapLevel = 2, .writesFlag = true};
// Read in BuildLevel, so a change affects the next level entered and not the one already running.
// SetUp puts these settings back before each test of the fixture.
bool nextHasIntro = true;
// The dimmer first, with a node of the level's own over it, as a scene does
// whose arrow must show above the dimmed screen.
bool nextOverlayFirst = false;

// A level with one chore sprite in a yard node of its own, offset from the
// layer, and an intro; it counts what reaches its hooks.
class ChoreLevel : public LevelScene {
public:
    // createSceneOf is given only the type, so this is where nextFrame gets into the level.
    ChoreLevel() : LevelScene(nextFrame) {}
    Node* yard = nullptr;
    Sprite* chore = nullptr;
    Sprite* arrow = nullptr;
    int began = 0, moved = 0, ended = 0, starts = 0;

protected:
    void BuildLevel() override {
        yard = Node::create();
        // Away from the origin, so that a position taken in the wrong node's coordinates shows:
        // the chore at (200, 100) in the yard is at (300, 150) in the layer.
        yard->setPosition(100, 50);
        addChild(yard, 1);
        chore = Sprite::create("Board_lvl1.png");
        chore->setPosition(200, 100);
        yard->addChild(chore);
        // The arrow stays null unless this is set, so only tests that ask for the early dimmer may
        // read it.
        if (nextOverlayFirst) {
            AddDimOverlay();
            arrow = Sprite::create("Board_lvl2.png");
            addChild(arrow, 50);
        }
        if (nextHasIntro) {
            // Comes after the level's own nodes on purpose: the tests compare orders of arrival
            // and expect the intro's nodes to be later.
            FactIntro::Values v;
            v.facts = {{"Keep the road clean.", 25, {30, 20}, 0.5f, 2}};
            AddFactIntro(v);
        }
    }
    void AfterIntro() override { ++starts; }
    void TouchBegan(Touch*) override { ++began; }
    void TouchMoved(Touch*) override { ++moved; }
    void TouchEnded(Touch*) override { ++ended; }
};

// A layer whose init fails, for the case where no scene can be made.
class NeverBuilds : public Layer {
public:
    bool init() override { return false; }
};

// Puts a new level in place of the running scene. The pointer belongs to that scene and is no
// longer valid once another level is entered or the map opens.
ChoreLevel* enter(GameDriver& game) {
    Scene* scene = LevelScene::createSceneOf<ChoreLevel>();
    // An unchecked cast: it relies on the level being the first child of the scene, and on
    // createSceneOf not having returned null.
    auto* level = static_cast<ChoreLevel*>(scene->getChildren()[0]);
    Director::getInstance()->replaceScene(scene);
    // The step lets the new scene take over before the level is used.
    game.step();
    return level;
}

bool onMap(GameDriver& game) {
    Scene* s = game.runningScene();
    // The count is tested first, so that child 0 is only read when there is one.
    return s && s->getChildrenCount() == 1 && dynamic_cast<LevelScreen*>(s->getChildren()[0]);
}

// Looks at direct children only, which lets the tests tell a burst in the yard from one in the
// layer.
std::vector<ParticleSystem*> burstsIn(Node* parent) {
    std::vector<ParticleSystem*> out;
    for (Node* n : parent->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(n)) out.push_back(p);
    return out;
}

struct LevelFrameTest : ::testing::Test {
    GameDriver game;
    ChoreLevel* level = nullptr;

    void SetUp() override {
        nextFrame = {.voiceSet = 9, .mapLevel = 2, .writesFlag = true};
        nextHasIntro = true;
        nextOverlayFirst = false;
        level = enter(game);
    }
    // Voice files are the levels' own; these tests speak made-up ones,
    // written where the game finds its own files.
    void voice(const std::string& file, double seconds) {
        const std::filesystem::path pack = testing_support::AssetStrictMode::defaultPackDir();
        // The copy only has to exist under the wanted name; how long it sounds is set below.
        // Overwriting lets a name be used again.
        std::filesystem::copy_file(pack / "tap.mp3", std::filesystem::path(game.writablePath()) / file,
                                   std::filesystem::copy_options::overwrite_existing);
        game.audio()->setClipLength(file, seconds);
    }
    bool sounding(const std::string& file) const {
        // Asks what sounds now. playCount, used elsewhere, counts starts and keeps counting clips
        // that have ended.
        for (unsigned id : game.audio()->playingEffects())
            if (game.audio()->fileOf(id) == file) return true;
        return false;
    }
};

TEST_F(LevelFrameTest, ThePanelComesFirstAboveAllAndKeepsTheTouchesOnItsButtons) {
    Setting_panel* panel = level->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 500);
    // Arrival orders grow as nodes are added, so the panel having the lowest means it was there
    // before the level built anything.
    for (Node* child : level->getChildren())
        if (child != panel) {
            EXPECT_LT(panel->getOrderOfArrival(), child->getOrderOfArrival());
        }
    // The intro's nodes come after the level's own, in their order.
    FactIntro* intro = level->intro();
    ASSERT_NE(intro, nullptr);
    const std::vector<Node*> introNodes{intro->DimOverlay(), intro->IntroBoy(), intro->FactCloud(),
                                        intro->SkipButton()};
    // All four intro nodes share order 50, so the order in which they arrived is what puts one
    // above the other.
    unsigned last = level->yard->getOrderOfArrival();
    for (Node* n : introNodes) {
        EXPECT_EQ(n->getLocalZOrder(), 50);
        EXPECT_GT(n->getOrderOfArrival(), last);
        last = n->getOrderOfArrival();
    }

    // The button takes the touch for itself, so the level must see neither its beginning nor its
    // end.
    game.tap({42, 724});  // the panel's gear
    EXPECT_EQ(level->began, 0);
    EXPECT_EQ(level->ended, 0);
    game.drag({600, 300}, {650, 320}, 3);
    EXPECT_EQ(level->began, 1);
    EXPECT_EQ(level->moved, 3);
    EXPECT_EQ(level->ended, 1);
}

TEST_F(LevelFrameTest, AnIntroTakesOverTheDimmerAddedBeforeItAndAScenesOwnDimmerNeedsNoIntro) {
    struct Case {
        const char* name;
        bool intro;
    };
    for (const Case c : {Case{"a first scene", true}, Case{"a later scene", false}}) {
        SCOPED_TRACE(c.name);
        nextOverlayFirst = true;
        nextHasIntro = c.intro;
        level = enter(game);
        // Exactly one dimmer: an intro that made its own would add a second black image over the
        // arrow.
        ASSERT_EQ(game.findSprites("black_img.png").size(), 1u);
        Sprite* overlay = level->dimOverlay();
        ASSERT_NE(overlay, nullptr);
        // The overlay arrives before the arrow, which is how the arrow comes to show above the
        // dimmed screen.
        EXPECT_LT(overlay->getOrderOfArrival(), level->arrow->getOrderOfArrival());
        EXPECT_EQ(level->intro() != nullptr, c.intro);
        if (c.intro) {
            EXPECT_EQ(level->intro()->DimOverlay(), overlay);
            EXPECT_GT(level->intro()->IntroBoy()->getOrderOfArrival(), level->arrow->getOrderOfArrival());
        }
        game.tap({984, 726});  // where a skip button would rest
        game.stepSeconds(5);
        EXPECT_EQ(level->ended, 1);
        EXPECT_EQ(level->starts, c.intro ? 1 : 0);
        // With an intro the dimmer fades out by the time the level starts. Without one nobody
        // fades it, and it stays fully opaque until the scene itself sees to it.
        EXPECT_EQ(overlay->getOpacity(), c.intro ? 0 : 255);
    }
}

TEST_F(LevelFrameTest, EveryTouchEndLogsItsPointInTheLayerUnlessTheLevelKeepsQuiet) {
    struct Case {
        const char* name;
        bool logs;
    };
    for (const Case c : {Case{"a logging level", true}, Case{"the quiet one", false}}) {
        SCOPED_TRACE(c.name);
        nextFrame.logsTouchEnds = c.logs;
        level = enter(game);
        // The shifted layer tells its own coordinates from the screen's: a tap at x 123 is at 123
        // - 100 = 23 in the layer.
        level->setPosition(100, 0);
        game.clearLog();
        game.tap({123, 456});  // nothing there
        EXPECT_EQ(level->touchPoint(), Vec2(23, 456));
        EXPECT_EQ(game.logged("Vec2(23.00,456.00)"), c.logs);
        // Counts the lines that begin like a point, so that a touch logged twice is noticed as
        // well.
        const long lines = std::count_if(game.logLines().begin(), game.logLines().end(),
                                         [](const std::string& l) { return l.rfind("Vec2(", 0) == 0; });
        EXPECT_EQ(lines, c.logs ? 1 : 0);
    }
}

TEST_F(LevelFrameTest, BackKeyAtAnyMomentSilencesEverythingTapsAndOpensAFreshMap) {
    struct Case {
        const char* name;
        float playFor;
        bool finished;
    };
    const Case cases[] = {
        {"during the intro", 1, false},
        {"mid-chore", 4, false},
        {"after the level's end", 4, true},
    };
    voice("Step_9_1.mp3", 3);
    voice("Step_9_2.mp3", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = enter(game);
        game.stepSeconds(c.playFor);
        if (c.finished) level->LevelFinish();
        // Two lines on one carrier: the first sounds at once, the second waits 2 s. So the key
        // meets one voice playing and one still to come.
        level->VoiceLine(level->chore, 0, 1, 3);
        level->VoiceLine(level->chore, 2, 2, 3);
        game.step();
        ASSERT_TRUE(sounding("Step_9_1.mp3"));
        const int secondBefore = game.audio()->playCount("Step_9_2.mp3");
        // Cleared right before the key, so that calls 0 and 1 below are the key's own.
        game.audio()->clearCalls();

        game.pressBack();
        const auto& calls = game.audio()->calls();
        ASSERT_GE(calls.size(), 2u);
        // The order matters: stopping everything after the tap would silence the tap too.
        EXPECT_EQ(calls[0].op, AudioCall::Op::StopAllEffects);
        EXPECT_EQ(calls[1].op, AudioCall::Op::PlayEffect);
        EXPECT_EQ(calls[1].file, "tap.mp3");
        EXPECT_FALSE(sounding("Step_9_1.mp3"));
        game.step();
        EXPECT_TRUE(onMap(game));
        // The map takes the level's place. Had it been put on top, the level would still be on the
        // stack beneath it.
        EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
        game.stepSeconds(3);
        EXPECT_EQ(game.audio()->playCount("Step_9_2.mp3"), secondBefore);  // its delay died with the scene
    }
}

// A clip that a counted repeat starts again in the very frame of the back
// key must not outlive the level: whatever frame the key lands in, the map
// opens silent but for the tap.
TEST_F(LevelFrameTest, BackKeyInTheFrameARepeatRestartsItsClipLeavesNothingPlaying) {
    // The clip is longer than its turn, so only the action's stop ends it.
    voice("Step_9_1.mp3", 5);
    // A turn of 0.25 s is 15 frames, so 32 frames take the key through two restarts and the frames
    // around them.
    for (int frames = 0; frames < 32; ++frames) {
        SCOPED_TRACE(frames);
        level = enter(game);
        level->chore->runAction(Repeat::create(CCSoundAction::create("Step_9_1.mp3", 0.25), 20));
        game.step(frames);
        game.pressBack();
        game.step(30);
        ASSERT_TRUE(onMap(game));
        EXPECT_FALSE(sounding("Step_9_1.mp3"));
    }
}

TEST_F(LevelFrameTest, OtherKeysLeaveTheLevelAlone) {
    game.pressKey(EventKeyboard::KeyCode::KEY_ESCAPE);
    game.pressKey(EventKeyboard::KeyCode::KEY_MENU);
    game.step();
    // No tap sound and the same level still in place: of the keys tried here, only back leaves the
    // level.
    EXPECT_EQ(game.runningScene()->getChildren()[0], level);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), 0);
}

TEST(LevelFrameFinish, PlaysBurstsWritesTheFlagAndOpensThePanelInOneFrame) {
    struct Case {
        const char* name;
        int mapLevel;
        bool writesFlag;
        const char* flag;
    };
    const Case cases[] = {
        {"the classroom's flag for the next site", 2, true, "Level3"},
        {"the pellet plant's", 7, true, "Level8"},
        {"a level that writes none", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, because every flag but the case's own must be false,
        // including the one the case before has written.
        GameDriver fresh;
        nextFrame = {.voiceSet = 1, .mapLevel = c.mapLevel, .writesFlag = c.writesFlag};
        nextHasIntro = true;
        ChoreLevel* finishing = enter(fresh);
        // Counted first, so that only the burst added by LevelFinish is judged. No frame is
        // stepped from here on: all of it must happen within the call.
        const size_t before = burstsIn(finishing).size();

        finishing->LevelFinish();

        EXPECT_EQ(fresh.audio()->playCount("test2.mp3"), 1);
        const std::vector<ParticleSystem*> bursts = burstsIn(finishing);
        ASSERT_EQ(bursts.size(), before + 1);
        EXPECT_EQ(bursts.back()->getPosition(), Vec2(512, 384));
        EXPECT_EQ(bursts.back()->getLocalZOrder(), 80);
        EXPECT_FLOAT_EQ(bursts.back()->getScaleX(), 1);
        for (int k = 1; k <= 13; ++k) {
            const std::string key = "Level" + std::to_string(k);
            // The flag names the site after this one: mapLevel 2 writes Level3 and 7 writes
            // Level8. The pointer is tested first because it is null where no flag is written, and
            // a string must not be compared with null.
            EXPECT_EQ(UserDefault::getInstance()->getBoolForKey(key), c.flag && key == c.flag) << key;
        }
        MenuItemImage* map = mapButton(finishing->panel());
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->isEnabled());
        EXPECT_EQ(fresh.runningScene()->getChildren()[0], finishing);  // the scene stays
    }
}

TEST_F(LevelFrameTest, LevelFinishMayBurstInAnotherLayerAndOrder) {
    level->LevelFinish(level->yard, 10);
    ASSERT_EQ(burstsIn(level->yard).size(), 1u);
    // The point is used as it stands in the layer given, not converted: in a yard at (100, 50) the
    // burst shows at (612, 434) of the level.
    EXPECT_EQ(burstsIn(level->yard)[0]->getPosition(), Vec2(512, 384));
    EXPECT_EQ(burstsIn(level->yard)[0]->getLocalZOrder(), 10);
    EXPECT_TRUE(burstsIn(level).empty());
}

TEST_F(LevelFrameTest, StepBurstSparklesAtTheTargetInItsParentAndStaysThere) {
    level->StepBurst(level->chore);
    // The form with a point: no parent means the level itself, followed by the order and the
    // scale.
    level->StepBurst({300, 200}, nullptr, 6, 0.5f);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), 2);

    ASSERT_EQ(burstsIn(level->yard).size(), 1u);
    ParticleSystem* atChore = burstsIn(level->yard)[0];
    // The chore's position in its parent's coordinates, which fits because the burst is added to
    // that same parent.
    EXPECT_EQ(atChore->getPosition(), Vec2(200, 100));
    EXPECT_EQ(atChore->getLocalZOrder(), 80);
    EXPECT_FLOAT_EQ(atChore->getScaleX(), 1);
    ASSERT_EQ(burstsIn(level).size(), 1u);
    ParticleSystem* placed = burstsIn(level)[0];
    EXPECT_EQ(placed->getPosition(), Vec2(300, 200));
    EXPECT_EQ(placed->getLocalZOrder(), 6);
    EXPECT_FLOAT_EQ(placed->getScaleX(), 0.5f);

    // Long enough for a sparkle to be over; the nodes are still not taken out of their parents.
    game.stepSeconds(5);
    EXPECT_EQ(atChore->getParent(), level->yard);
    EXPECT_EQ(placed->getParent(), level);
}

TEST_F(LevelFrameTest, AVoiceLineDiesWithItsCarrierOnlyBeforeItStarts) {
    EXPECT_EQ(level->VoiceFile(12), "Step_9_12.mp3");
    voice("Step_9_1.mp3", 2);
    voice("Step_9_2.mp3", 1);

    // After the carrier come the delay, the number of the voice and its length: voice 1 after 1 s,
    // for 2 s.
    level->VoiceLine(level->chore, 1, 1, 2);
    game.stepSeconds(0.5f);
    level->chore->stopAllActions();  // still waiting
    game.stepSeconds(2);
    EXPECT_EQ(game.audio()->playCount("Step_9_1.mp3"), 0);

    // The voice starts at 0.5 s and is stopped at its carrier at 1 s. It still sounds at 2 s and
    // is over by 2.6 s, since its 2 s end at 2.5 s.
    level->VoiceLine(level->chore, 0.5f, 1, 2);
    game.stepSeconds(1);
    ASSERT_TRUE(sounding("Step_9_1.mp3"));
    level->chore->stopAllActions();  // already sounding: plays out
    game.stepSeconds(1);
    EXPECT_TRUE(sounding("Step_9_1.mp3"));
    game.stepSeconds(0.6f);
    EXPECT_FALSE(sounding("Step_9_1.mp3"));
}

TEST_F(LevelFrameTest, ChainedPromptsPlayBackToBackAndALongClipIsCutAtItsLength) {
    voice("Step_9_1.mp3", 5);  // longer than the line lets it sound
    voice("Step_9_2.mp3", 1);
    // Voice 1 for 1.5 s, then voice 2 for 1 s. At 1.4 s only the first sounds; at 1.6 s it has
    // been cut, though its clip lasts 5 s, and the second has begun.
    level->VoiceLine(level, 0, 1, 1.5f, 2, 1);
    game.stepSeconds(1.4f);
    EXPECT_TRUE(sounding("Step_9_1.mp3"));
    EXPECT_EQ(game.audio()->playCount("Step_9_2.mp3"), 0);
    game.stepSeconds(0.2f);
    EXPECT_FALSE(sounding("Step_9_1.mp3"));
    EXPECT_TRUE(sounding("Step_9_2.mp3"));
}

TEST_F(LevelFrameTest, AVoicePlayedAtOnceIsAPlainEffectOfTheSet) {
    voice("Step_9_10.mp3", 1);
    const unsigned id = level->VoiceEffect(10);
    // Already playing before any frame has run, unlike a voice line, which is carried by an
    // action.
    EXPECT_TRUE(game.audio()->isPlaying(id));
    EXPECT_EQ(game.audio()->fileOf(id), "Step_9_10.mp3");
}

TEST_F(LevelFrameTest, OnlyAnExactlyArmedControlReactsAndOnlyOnce) {
    struct Case {
        const char* name;
        OpacityMark mark;
        uint8_t opacity;
        bool reacts;
    };
    const Case cases[] = {
        {"armed", Opacity::kMark, 255, true},
        {"used", Opacity::kMark, 254, false},
        {"mid-fade", Opacity::kMark, 200, false},
        {"the garden's armed", Opacity::kSwappedMark, 254, true},
        {"the garden's used", Opacity::kSwappedMark, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* control = Node::create();
        control->setOpacity(c.opacity);
        // Take answers true only for the exact armed opacity and then writes the used one. An
        // ordinary mark is armed at 255 and used at 254; the swapped mark has them the other way
        // round.
        EXPECT_EQ(c.mark.Take(control), c.reacts);
        // A refused control keeps its opacity, so a fade in progress is not disturbed.
        EXPECT_EQ(control->getOpacity(), c.reacts ? c.mark.used : c.opacity);
        EXPECT_FALSE(c.mark.Take(control));
        // Arming works from whatever opacity was left, and the control then reacts once more.
        c.mark.Arm(control);
        EXPECT_TRUE(c.mark.Take(control));
    }
}

TEST_F(LevelFrameTest, ALayerThatFailsToBuildYieldsNoSceneAndThePlayerStaysWhereTheyAre) {
    Scene* before = game.runningScene();
    ASSERT_NE(before, nullptr);
    // The type need not be a LevelScene: any layer whose init can fail will do.
    Scene* scene = LevelScene::createSceneOf<NeverBuilds>();
    EXPECT_EQ(scene, nullptr);
    // Handed to the director as the map would: a null scene is refused.
    Director::getInstance()->replaceScene(scene);
    game.step();
    EXPECT_EQ(game.runningScene(), before);
}

}  // namespace
