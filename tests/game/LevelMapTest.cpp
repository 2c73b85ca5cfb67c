/*
 * Plays the level map through the game driver: its intro, scrolling, picking a level, and the ways
 * out by the home button and the back key. Positions come in two kinds, on the map and on the
 * screen, and a point on the map has to pass through onScreen before it is tapped. A pick takes
 * effect a second after the tap, so the tests step time on and then look at the running layer, the
 * ads asked of the host and the sounds played. Counts run on through a whole test, so loops
 * compare them with a value taken before.
 */
#include "tests/game/LevelMapTest.h"

#include <gtest/gtest.h>

#include "Classes/Fit.h"
#include "Classes/MainScreen.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;
using namespace level_map;
using testing_support::GameDriver;

namespace {

// On the screen, not on the map: the home button stays put while the map scrolls.
const Vec2 kHome{50, 718};
// A pick's second, and the frame in which the scene change takes effect.
constexpr float kPickSecond = 1.05f;

struct LevelMap : ::testing::Test {
    GameDriver game;

    // Looks the layer up on each call, since opening a map replaces the scene and with it the
    // layer.
    Vec2 scroll() { return mapLayer(game)->getPosition(); }
    // The result is a point on the map, valid at any scroll.
    Vec2 siteCentre(int level) {
        const Rect box = game.findSprite(kLevels[level].site)->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
    // Opens the map scrolled to show the map point, and taps it there.
    void tapOnMap(Vec2 point) {
        // This makes a new map, so sprites found before the call belong to the old one.
        openMapAt(game, scrollShowing(point));
        game.tap(onScreen(game, point));
    }
    int sparkles() { return game.audio()->playCount("object_tap_sparkle.mp3"); }
    int ads() { return game.hostCallCount("showFullAd"); }
    bool onTitle() { return is<MainScreen>(runningLayer(game)); }
};

TEST_F(LevelMap, FromTheTitleTheMapHoldsSlidesIntoPlaceAndPopsTheSignsInFromTwelveDown) {
    // Goes through createScene, not openMapAt, because openMapAt puts the map at a given scroll
    // with no intro to wait for.
    Director::getInstance()->replaceScene(LevelScreen::createScene());
    game.step();
    EXPECT_TRUE(isMainScreen);
    EXPECT_EQ(scroll(), Vec2(-300, -150));
    Sprite* firstSign = game.findSprite("Board_lvl12.png");
    Sprite* lastSign = game.findSprite("Board_lvl1.png");

    // The map is still holding at 0.45 s while the sign of level 12 has begun to grow. By 1.05 s
    // the map is in place with the sign of level 1 still at 0, and by 1.45 s all signs are full
    // size.
    game.stepSeconds(0.45f);
    EXPECT_EQ(scroll(), Vec2(-300, -150));
    EXPECT_GT(firstSign->getScaleX(), 0);
    EXPECT_EQ(lastSign->getScaleX(), 0);

    game.stepSeconds(0.6f);
    EXPECT_EQ(scroll(), Vec2(300, 150));
    EXPECT_EQ(lastSign->getScaleX(), 0);
    game.stepSeconds(0.4f);
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
        EXPECT_EQ(game.findSprite(kLevels[level].sign)->getScaleX(), 1) << level;
}

TEST_F(LevelMap, ATouchThatEndsAnyDistanceFromItsStartOpensNothing) {
    struct Case {
        Vec2 offset;
        bool moved;
    };
    // Half a unit is enough to spoil a tap, with or without a move in between. The parts of {-1,
    // 1} add up to 0, so a rule that summed them would wrongly take it for a tap.
    const Case cases[] = {{{0.5f, 0}, false}, {{0, -0.5f}, true}, {{30, 20}, true}, {{-1, 1}, false}};
    openMapAt(game, {0, 0});
    for (const Case& c : cases) {
        // Worked out again for each case, because a case with a move can scroll the map.
        const Vec2 at = onScreen(game, siteCentre(5));
        game.touchBegin(at);
        if (c.moved) game.touchMove(at + c.offset);
        game.touchEnd(at + c.offset);
    }
    // Longer than a pick's second, so a pick taken by mistake would have opened its level by now.
    game.stepSeconds(1.1f);
    EXPECT_TRUE(onMap(game));
    EXPECT_EQ(sparkles(), 0);
    EXPECT_EQ(ads(), 0);

    // The same site does open on a still tap, which shows that the offsets stopped the others.
    game.tap(onScreen(game, siteCentre(5)));
    game.stepSeconds(kPickSecond);
    EXPECT_EQ(openedLevel(game), 5);
}

TEST_F(LevelMap, DraggingScrollsWithTheFingerAndStopsAtTheBoundsInEveryStep) {
    openMapAt(game, {0, 0});
    game.drag({500, 300}, {560, 260});
    EXPECT_NEAR(scroll().x, 60, 1e-3);
    EXPECT_NEAR(scroll().y, -40, 1e-3);

    // Unbounded this would give 60 + 500 = 560 and -40 + 400 = 360; the limits are 445 and 150
    // either way.
    game.drag({500, 300}, {1000, 700});
    EXPECT_EQ(scroll(), Vec2(445, 150));
    game.drag({1010, 700}, {10, 10});
    EXPECT_EQ(scroll(), Vec2(-445, -150));

    // Past the edge the map stays put; turning back moves it at once.
    openMapAt(game, {0, 0});
    game.touchBegin({300, 300});
    game.touchMove({900, 300});
    game.touchMove({800, 300});
    game.touchEnd({800, 300});
    // The first move is cut from 600 to 445 and the second takes 100 off that. Had the overshoot
    // been remembered, 600 - 100 = 500 would still be cut to 445.
    EXPECT_EQ(scroll(), Vec2(345, 0));
}

TEST_F(LevelMap, ADragBegunDuringTheIntroNeverScrollsEvenAfterTheIntroEnds) {
    Director::getInstance()->replaceScene(LevelScreen::createScene());
    game.step();
    game.stepSeconds(0.5f);
    // The touch begins while the map is sliding and moves only after it has stopped. The move of
    // (-100, -50) would lead to (200, 100) if the drag counted.
    game.touchBegin({500, 300});
    game.stepSeconds(0.6f);
    ASSERT_EQ(scroll(), Vec2(300, 150));
    game.touchMove({400, 250});
    game.touchEnd({400, 250});
    EXPECT_EQ(scroll(), Vec2(300, 150));
}

TEST_F(LevelMap, ASignOpensItsLevelWithTheBurstAtTheSite) {
    for (int level : {1, 2, 12}) {
        openMapAt(game, {0, 0});
        // A copy of the box, so it outlives the map that tapOnMap replaces.
        const Rect sign = game.findSprite(kLevels[level].sign)->getBoundingBox();
        const int before = sparkles();
        tapOnMap({sign.getMidX(), sign.getMidY()});

        EXPECT_EQ(sparkles(), before + 1) << level;
        std::vector<ParticleSystem*> bursts;
        // Looks before the second is up, while the map is still running, and picks the burst out
        // from other particle systems by its z of 80.
        for (Node* child : mapLayer(game)->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(child); p && child->getLocalZOrder() == 80) bursts.push_back(p);
        ASSERT_EQ(bursts.size(), 1u) << level;
        // The tap was on the sign, but the burst belongs at the site.
        EXPECT_EQ(bursts[0]->getPosition(), game.findSprite(kLevels[level].site)->getPosition()) << level;
        EXPECT_FLOAT_EQ(bursts[0]->getScaleX(), FitMean());

        game.stepSeconds(kPickSecond);
        EXPECT_EQ(openedLevel(game), level);
    }
}

TEST_F(LevelMap, WhereBoxesOverlapTheLevelTestedFirstWinsAndTheRiverComesAfterThePlants) {
    struct Case {
        const char* moved;  // a picture moved for the case, or none
        Vec2 to;
        Vec2 tap;
        int opens;
    };
    // The order of testing is not the order of the numbers: the river, level 4, loses to 5 and 8
    // but wins over the hospital. Pictures that have to be brought into an overlap are moved
    // there.
    const Case cases[] = {
        {nullptr, {}, {285, 280}, 1},                               // road over compost
        {nullptr, {}, {790, 300}, 5},                               // sorting over the pool
        {nullptr, {}, {470, 560}, 8},                               // plastic fuel over the fuel station
        {"Board_lvl7.png", {1243, 98}, {1243, 133}, 3},             // the air site over the sorting sign
        {"River_viwe.png", {735.5f, 381}, {735.5f, 381}, 5},        // sorting over the river
        {"River_viwe.png", {563.5f, 624.5f}, {563.5f, 624.5f}, 8},  // plastic fuel over the river
        {"Hospital_lvl.png", {1203, 609}, {1203, 609}, 4},          // the river over the hospital
    };
    for (const Case& c : cases) {
        // A new map for each case puts back the picture the last one moved.
        openMapAt(game, scrollShowing(c.tap));
        if (c.moved) game.findSprite(c.moved)->setPosition(c.to);
        game.tap(onScreen(game, c.tap));
        game.stepSeconds(kPickSecond);
        EXPECT_EQ(openedLevel(game), c.opens) << c.tap.x << "," << c.tap.y;
    }
}

TEST_F(LevelMap, DuringTheSecondAfterAPickTapsAndDragsDoNothing) {
    openMapAt(game, {0, 0});
    game.tap(onScreen(game, siteCentre(6)));
    // Taken after the pick, so any later scrolling shows up as a difference.
    const Vec2 at = scroll();
    game.stepSeconds(0.3f);
    game.tap(onScreen(game, siteCentre(5)));
    game.drag({600, 300}, {700, 350});
    EXPECT_EQ(scroll(), at);
    // A second pick would have added its own sparkle here and its own ad below.
    EXPECT_EQ(sparkles(), 1);
    game.stepSeconds(0.6f);
    EXPECT_EQ(openedLevel(game), 6);
    EXPECT_EQ(ads(), 1);
}

TEST_F(LevelMap, HomeSoonAfterAPickOpensThePickedLevelOnceWithItsAd) {
    openMapAt(game, {0, 0});
    game.tap(onScreen(game, siteCentre(6)));
    // Home is tapped 0.3 s into the pick. The map is still there at 0.6 s, but at 0.75 s, before
    // the pick's own second is over, the end of home's pulse has opened the picked level instead
    // of the title.
    game.stepSeconds(0.3f);
    game.tap(kHome);
    game.stepSeconds(0.3f);
    EXPECT_TRUE(onMap(game));
    game.stepSeconds(0.15f);
    ASSERT_EQ(openedLevel(game), 6);
    Scene* level = game.runningScene();
    // Runs past the moment when the pick's own timer would have come due; the same scene and a
    // single ad show that it did not open the level again.
    game.stepSeconds(1.0f);
    EXPECT_EQ(game.runningScene(), level);
    EXPECT_EQ(ads(), 1);
}

TEST_F(LevelMap, HomeReturnsToTheTitleAfterItsPulseSavingTheScrollButTheNextMapPlaysTheIntro) {
    openMapAt(game, {120, -40});
    game.drag({600, 300}, {650, 280}, 1);
    const int taps = game.audio()->playCount("tap.mp3");
    game.tap(kHome);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    game.stepSeconds(0.3f);
    EXPECT_TRUE(onMap(game));
    game.stepSeconds(0.15f);
    EXPECT_TRUE(onTitle());
    EXPECT_EQ(ads(), 0);
    // The drag added (50, -20) to (120, -40), and home wrote the result to the globals.
    EXPECT_FLOAT_EQ(level_X, 170);
    EXPECT_FLOAT_EQ(level_y, -60);

    // The saved (170, -60) is still in the globals, yet the map starts from the intro's position.
    Director::getInstance()->replaceScene(LevelScreen::createScene());
    game.step();
    EXPECT_EQ(scroll(), Vec2(-300, -150));
}

// The home button's pulse, its timer and a pick's timer can all come due in
// one long frame (a slow device, a return from the background); only the
// first may leave the map.
TEST_F(LevelMap, OneLongFrameCoveringSeveralWaysOutLeavesOnlyOnce) {
    for (bool picked : {false, true}) {
        openMapAt(game, {0, 0});
        if (picked) game.tap(onScreen(game, siteCentre(9)));
        game.tap(kHome);
        // The number of times this track has started tells how often the title was opened.
        const int titles = game.audio()->playCount("Tarnwick.mp3");
        const int adsBefore = ads();
        // One frame of 1.5 s, longer than home's pulse and the pick's second together with their
        // order kept. Stepping in normal frames would bring them due one after another.
        Director::getInstance()->mainLoop(1.5f);
        game.step();
        if (picked) {
            EXPECT_EQ(openedLevel(game), 9);
            EXPECT_EQ(ads(), adsBefore + 1);
            EXPECT_EQ(game.audio()->playCount("Tarnwick.mp3"), titles);
        } else {
            EXPECT_TRUE(onTitle());
            EXPECT_EQ(game.audio()->playCount("Tarnwick.mp3"), titles + 1);
            EXPECT_EQ(ads(), adsBefore);
        }
    }
}

TEST_F(LevelMap, BackKeyOpensTheTitleAtOnceWithoutSavingTheScroll) {
    openMapAt(game, {120, -40});
    game.drag({600, 300}, {650, 280}, 1);
    game.pressBack();
    game.step();
    EXPECT_TRUE(onTitle());
    // The map stood at (170, -60) after the drag; the globals still hold the values it was opened
    // with.
    EXPECT_FLOAT_EQ(level_X, 120);
    EXPECT_FLOAT_EQ(level_y, -40);
    const std::vector<AudioCall>& calls = game.audio()->calls();
    // Searches from the end for the last stop. In reverse order std::prev leads to the call made
    // after it, so the tap sound must follow the stop or it would be cut off, and the check
    // against rbegin makes sure such a call exists.
    auto stop = std::find_if(calls.rbegin(), calls.rend(),
                             [](const AudioCall& c) { return c.op == AudioCall::Op::StopAllEffects; });
    ASSERT_NE(stop, calls.rend());
    ASSERT_NE(stop, calls.rbegin());
    EXPECT_EQ(std::prev(stop)->op, AudioCall::Op::PlayEffect);
    EXPECT_EQ(std::prev(stop)->file, "tap.mp3");
}

TEST_F(LevelMap, BackKeyInTheFrameAPicksTimerEndsWinsOverThePick) {
    openMapAt(game, {0, 0});
    game.tap(onScreen(game, siteCentre(9)));
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The press goes in a frame early; the release is queued for the one-second frame in which the
    // pick's timer runs out, so key and timer compete there. The title with no ad means that the
    // key was handled first.
    events->queueKey(EventKeyboard::KeyCode::KEY_BACK, true);
    game.step();
    events->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    Director::getInstance()->mainLoop(1.0f);
    game.step();
    EXPECT_TRUE(onTitle());
    EXPECT_EQ(ads(), 0);
}

// The pack's sizes decide the boxes: each site and each sign needs a point
// that no level tested before it covers and that can be scrolled on screen.
TEST_F(LevelMap, EverySiteAndEverySignOpensItsOwnLevel) {
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        for (const char* picture : {kLevels[level].site, kLevels[level].sign}) {
            // This map serves for finding the point; tapOnMap then opens another, scrolled to show
            // it.
            openMapAt(game, {0, 0});
            const std::optional<Vec2> point = freePoint(game, level, game.findSprite(picture));
            // Stops the test here, as an empty result cannot be tapped.
            ASSERT_TRUE(point) << picture << " is covered by the levels tested before it";
            const int adsBefore = ads();
            tapOnMap(*point);
            game.stepSeconds(kPickSecond);
            EXPECT_EQ(openedLevel(game), level) << picture;
            EXPECT_EQ(ads(), adsBefore + 1) << picture;
        }
    }
}

}  // namespace
