#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "Classes/levels/first_five/AriPollution_lvl4.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"

// Plays the air level the way a child would, one chore at a time, with every
// finger kept inside the window.
class AriPollutionPlay {
public:
    using Level = AriPollution_lvl4;
    using Side = AriPollution_lvl4::Side;

    explicit AriPollutionPlay(testing_support::GameDriver& game) : game(game) {}

    testing_support::GameDriver& game;
    Level* level = nullptr;
    // Where the spray of the can must fall, by tool state: where the finger goes.
    static constexpr engine::Vec2 kUntippedSpray{-300, -180};
    static constexpr engine::Vec2 kTippedSpray{380, -180};

    // Title, map, a drag to bring the air site to the middle, a tap.
    void openFromMap() {
        using namespace level_map;
        game.stepSeconds(1.0f);
        game.tapNode(game.findSprite("Main_play.png"));
        game.stepSeconds(2.0f);
        ASSERT_TRUE(onMap(game));
        const std::optional<engine::Vec2> target = freePoint(game, 3, game.findSprite(kLevels[3].site));
        ASSERT_TRUE(target);
        const engine::Vec2 delta = scrollShowing(*target) - mapLayer(game)->getPosition();
        const engine::Vec2 from = engine::Vec2(512, 384) - engine::Vec2(delta.x / 2, delta.y / 2);
        game.drag(from, from + delta);
        game.tap(onScreen(game, *target));
        game.stepSeconds(1.05f);
        level = dynamic_cast<Level*>(runningLayer(game));
        ASSERT_NE(level, nullptr);
    }

    // The level on its own, straight after boot.
    void openDirectly() {
        engine::Director::getInstance()->replaceScene(Level::createScene());
        game.step();
        level = dynamic_cast<Level*>(level_map::runningLayer(game));
        ASSERT_NE(level, nullptr);
    }

    // Steps frames until `done` holds; false when `seconds` of play did not do it.
    bool waitFor(const std::function<bool()>& done, float seconds = 10) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            game.step();
        }
        return done();
    }

    void begin(engine::Vec2 p) { game.touchBegin(inWindow(p)); }
    void move(engine::Vec2 p) { game.touchMove(inWindow(p)); }
    void end(engine::Vec2 p) { game.touchEnd(inWindow(p)); }
    void tap(engine::Vec2 p) { game.tap(inWindow(p)); }

    void skipIntro() {
        engine::Sprite* skip = level->intro()->SkipButton();
        ASSERT_TRUE(waitFor([&] { return skip->getNumberOfRunningActions() == 0; }));
        tap(centre(skip));
        game.stepSeconds(0.5f);
        ASSERT_TRUE(level->intro()->handedOver());
    }

    void openPuzzle() {
        ASSERT_TRUE(waitFor([&] { return level->hand()->isVisible(); }, 4));
        tapFactory();
        ASSERT_EQ(level->phase(), 1);
        game.stepSeconds(0.35f);
    }
    // The factory's ring, while its hint shows.
    void tapFactory() { tap(level->ringMarker()->getPosition()); }

    // The offered piece in the leftmost tray place, or 0.
    int offeredPiece() const {
        int best = 0;
        for (int n = 1; n <= Level::kPieces; ++n) {
            if (DoneTag::Is(level->piece(n)) || level->pieceThumb(n)->getScaleX() <= 0) continue;
            if (!best || level->pieceThumb(n)->getPositionX() < level->pieceThumb(best)->getPositionX()) best = n;
        }
        return best;
    }

    // From its tray place onto its shadow; the touch ends there.
    void placePiece(int n) {
        const engine::Vec2 from = centre(level->pieceThumb(n));
        const engine::Vec2 to = level->puzzleLayer()->convertToWorldSpace(level->shadow(n)->getPosition());
        begin(from);
        move(from + (to - from) * 0.5f);
        move(to);
        end(to);
    }

    // All 13 pieces, each as soon as it is offered; returns them in the
    // order they were taken.
    std::vector<int> solvePuzzle() {
        std::vector<int> taken;
        for (int k = 0; k < Level::kPieces; ++k) {
            const int n = offeredPiece();
            if (n == 0) break;
            placePiece(n);
            taken.push_back(n);
            game.stepSeconds(0.35f);
        }
        return taken;
    }

    void closePuzzle() {
        tap(centre(level->backdrop()));
        game.stepSeconds(0.5f);
    }

    // A smoking car on the screen, or null.
    engine::Sprite* carInReach() const {
        for (int n = 1; n <= Level::kCars; ++n) {
            engine::Sprite* car = level->car(n);
            const engine::Vec2 c = centre(car);
            if (car->getTag() == 0 && car->isVisible() && c.x > 40 && c.x < 900) return car;
        }
        return nullptr;
    }

    // Taps whichever smoking car is on the screen until all eight stand.
    void tapCars() {
        for (int frame = 0; frame < 60 * 60 && level->doneCount() < Level::kCars; ++frame) {
            if (engine::Sprite* next = carInReach())
                tap(centre(next));
            else
                game.step();
        }
        ASSERT_EQ(level->doneCount(), Level::kCars);
    }

    // The tool's thumbnail is lit and in its place: a finger can take it.
    bool toolReady(int tool) const {
        const engine::Sprite* thumb = level->tray().tool(tool).thumb;
        return thumb->getOpacity() == 255 && thumb->getScaleX() > 0;
    }
    // The tool a finger can take now, or 0.
    int readyTool() const {
        for (int tool = 1; tool <= level->tray().count(); ++tool)
            if (toolReady(tool)) return tool;
        return 0;
    }
    void pickUp(int tool) { begin(centre(level->tray().tool(tool).thumb)); }

    // Waits for the tool's thumbnail to light up and puts a finger on it.
    void takeTool(int tool) {
        ASSERT_TRUE(waitFor([&] { return toolReady(tool); }, 8));
        pickUp(tool);
        ASSERT_EQ(level->toolInHand(), tool);
    }

    void letGo() { end(lastFinger); }

    // With the can in hand: waters the dry grass until it is green.
    bool greenGrass() {
        for (int k = 0; k < 300 && level->secondGrass()->getOpacity() != 255; ++k)
            move(engine::Vec2(500 + static_cast<float>(k % 2), 200));
        return level->secondGrass()->getOpacity() == 255;
    }

    void waterGrass() {
        takeTool(Level::kCan);
        ASSERT_TRUE(greenGrass());
    }

    // With the can in hand: holds its spray over plant n until it has grown.
    bool waterPlant(int n) {
        move(level->plant(n)->getPosition() - kUntippedSpray);
        return waitFor([&] { return level->plant(n)->getTag() == 1; }, 3);
    }

    // The can already in hand, grass done.
    void waterPlants() {
        for (int n = 1; n <= Level::kPlants; ++n) ASSERT_TRUE(waterPlant(n)) << "plant " << n;
        letGo();
    }

    // With the shovel in hand: strokes until the pit's tag reads `tag`.
    bool strokeTo(Side side, int tag) {
        const engine::Vec2 finger = level->pit(side)->getPosition() + engine::Vec2(50, 180);
        for (int k = 0; k < 20 && level->pit(side)->getTag() != tag; ++k) {
            move(finger + engine::Vec2(static_cast<float>(k % 2), 0));
            game.stepSeconds(0.5f);
        }
        return level->pit(side)->getTag() == tag;
    }

    // Shovel strokes until the pit's tag reads `tag`.
    void stroke(Side side, int tag) {
        takeTool(Level::kShovel);
        ASSERT_TRUE(strokeTo(side, tag));
        letGo();
    }

    void putSapling(Side side) { move(level->pit(side)->getPosition() + engine::Vec2(0, 80)); }

    void plantSapling(Side side) {
        takeTool(Level::kSapling);
        putSapling(side);
        ASSERT_TRUE(level->tree(side)->isVisible());
        letGo();
    }

    // With the can in hand: its spray over the pit until the tree has grown.
    bool waterTreeWith(Side side, engine::Vec2 spray) {
        move(level->pit(side)->getPosition() - spray);
        return waitFor([&] { return DoneTag::Is(level->tree(side)); }, 3);
    }

    // The spray offset is the one the can shows: tipped for the right tree.
    void waterTree(Side side, engine::Vec2 spray) {
        takeTool(Level::kCan);
        ASSERT_TRUE(waterTreeWith(side, spray));
        letGo();
    }

    void corner(Side side, engine::Vec2 spray) {
        stroke(side, 1);
        plantSapling(side);
        stroke(side, 2);
        waterTree(side, spray);
    }

    // The corner the tools work at now.
    Side side() const { return level->phase() == 3 ? Level::kRight : Level::kLeft; }

    // One use of the tool that is ready, for the chore it is ready for: the
    // can greens the grass, grows the next plant or the tree of the corner;
    // the shovel digs or fills the corner's pit; the sapling goes in.
    void useReadyTool() {
        const int tool = readyTool();
        if (tool == 0) return;
        pickUp(tool);
        const Side s = side();
        if (tool == Level::kShovel) {
            strokeTo(s, level->pit(s)->getTag() + 1);
        } else if (tool == Level::kSapling) {
            putSapling(s);
        } else if (level->phase() >= 2) {
            waterTreeWith(s, level->tree(Level::kRight)->isVisible() ? kTippedSpray : kUntippedSpray);
        } else if (level->secondGrass()->getOpacity() != 255) {
            greenGrass();
        } else {
            for (int n = 1; n <= Level::kPlants; ++n) {
                if (level->plant(n)->getTag() == 1) continue;
                waterPlant(n);
                break;
            }
        }
        letGo();
    }

    // Every chore from the skip of the intro to the grown right tree.
    void playToTheEnd() {
        skipIntro();
        openPuzzle();
        solvePuzzle();
        closePuzzle();
        tapCars();
        waterGrass();
        waterPlants();
        corner(Level::kLeft, kUntippedSpray);
        corner(Level::kRight, kTippedSpray);
    }

    static engine::Vec2 centre(const engine::Node* node) { return testing_support::EngineDriver::centreOf(node); }

    std::vector<engine::Vec2> fingers;
    engine::Vec2 lastFinger;

private:
    engine::Vec2 inWindow(engine::Vec2 p) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768)
            << "finger outside the window at " << p.x << ", " << p.y;
        fingers.push_back(p);
        lastFinger = p;
        return p;
    }
};
