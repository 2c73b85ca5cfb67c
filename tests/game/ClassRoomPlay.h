#pragma once
#include <string>
#include <vector>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/ClassRoom_Lvl2.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/RubClean.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"
#include "tests/support/PanelItems.h"

// Plays the classroom's chores as a finger would, one helper per chore, at
// the places the level lays things out.
struct ClassRoomPlay {
    testing_support::GameDriver& game;
    ClassRoom_Lvl2* level = nullptr;

    static constexpr engine::Vec2 kBin{72.23f, 433.97f};
    static constexpr engine::Vec2 kTurtle{804.5f, 445.5f};

    explicit ClassRoomPlay(testing_support::GameDriver& g) : game(g) { level = running(); }

    ClassRoom_Lvl2* running() const {
        engine::Scene* s = game.runningScene();
        return s && s->getChildrenCount() > 0 ? dynamic_cast<ClassRoom_Lvl2*>(s->getChildren()[0]) : nullptr;
    }

    static ClassRoomPlay enter(testing_support::GameDriver& g) {
        engine::Director::getInstance()->replaceScene(ClassRoom_Lvl2::createScene());
        g.step();
        return ClassRoomPlay(g);
    }

    engine::Sprite* sprite(const std::string& picture, size_t i = 0) const {
        auto all = game.findSprites(picture);
        return i < all.size() ? all[i] : nullptr;
    }
    engine::Sprite* waste(int n) const { return sprite("classroom_waste" + std::to_string(n) + ".png"); }

    // Skips the facts once the button has rolled in, and waits until the
    // dimmer has gone.
    void skipIntro() {
        game.stepSeconds(0.5f);
        game.tap({984, 726});
        game.stepSeconds(0.4f + 1.2f);
    }

    void binWaste(int n) { game.drag(waste(n)->getPosition(), kBin, 8); }
    void binAllWaste() {
        for (int n = 1; n <= 15; ++n) binWaste(n);
    }
    // The first waste not yet in the bin, or 0.
    int wasteLeft() const {
        for (int n = 1; n <= ClassRoom_Lvl2::kWasteCount; ++n)
            if (!DoneTag::Is(waste(n))) return n;
        return 0;
    }
    engine::Sprite* chair() const { return sprite("classroom_Char.png"); }
    void tapChair() { game.tapNode(chair()); }

    static constexpr const char* kToys[] = {"classroom_toy_Football.png", "classroom_toy_Hanoi_tower.png",
                                            "classroom_toy_Latoo.png"};
    void boxToy(const char* picture) { game.drag(sprite(picture)->getPosition(), kTurtle, 8); }
    void boxAllToys() {
        for (const char* toy : kToys) boxToy(toy);
    }
    // The first toy of the three to carry that is not yet in the box, or null.
    const char* toyLeft() const {
        for (const char* toy : kToys)
            if (!DoneTag::Is(sprite(toy))) return toy;
        return nullptr;
    }

    // Holds a finger at `at`, rubbing to and fro for `rubs` moves.
    void rubAt(engine::Vec2 at, int rubs) {
        for (int i = 0; i < rubs; ++i) game.touchMove(at + engine::Vec2(i % 2 == 0 ? 2.0f : -2.0f, 0));
    }
    // Takes tool n from the tray (its rest point) and cleans each place.
    void useTool(engine::Vec2 thumb, const std::vector<engine::Vec2>& places, int rubs, int restFrames = 0) {
        game.touchBegin(thumb);
        for (engine::Vec2 p : places) {
            rubAt(p, rubs);
            game.step(restFrames);
        }
        game.touchEnd(places.back());
    }

    // Where the finger holds tool n so that it works on `dirt`: the mop's tip
    // lies below and left of the finger, the vacuum's below and further left.
    static engine::Vec2 fingerFor(int tool, const engine::Node* dirt) {
        const engine::Vec2 at = dirt->getPosition();
        if (tool == 3) return at + engine::Vec2(20, 140);
        if (tool == 4) return at + engine::Vec2(80, 20);
        return at;
    }
    // Where the finger goes for each target of tool n, in the tool's order.
    std::vector<engine::Vec2> placesOf(int tool) const {
        std::vector<engine::Vec2> places;
        for (const RubClean::Target& t : level->rubClean(tool).targets()) places.push_back(fingerFor(tool, t.dirt));
        return places;
    }
    static bool cleaned(const RubClean::Target& t) { return t.dirt->getTag() == RubClean::kCleanedTag; }
    // A thumbnail the tray gives up now: armed, pulsing and doing nothing else.
    bool toolReady(int tool) const {
        const engine::Sprite* thumb = level->tray().tool(tool).thumb;
        return thumb->getOpacity() == Opacity::kMark.armed && thumb->getNumberOfRunningActions() == 1;
    }

    // Tool n taken up for the first of its targets still dirty, rubbed (or,
    // the vacuum, held still) until it is clean.
    void cleanOne(int tool) {
        game.touchBegin(testing_support::GameDriver::centreOf(level->tray().tool(tool).thumb));
        for (const RubClean::Target& t : level->rubClean(tool).targets()) {
            if (cleaned(t)) continue;
            const engine::Vec2 finger = fingerFor(tool, t.dirt);
            for (int i = 0; i < 300 && !cleaned(t); ++i) {
                if (tool == 4 && i > 0)
                    game.step();
                else
                    game.touchMove(finger + engine::Vec2(i % 2 == 0 ? 2.0f : -2.0f, 0));
            }
            game.touchEnd(finger);
            return;
        }
        game.touchEnd(testing_support::GameDriver::centreOf(level->tray().tool(tool).thumb));
    }

    void useAllTools() {
        useTool({984.28f, 575.07f}, placesOf(1), 120);
        game.stepSeconds(2.5f);
        useTool({983.31f, 467.74f}, placesOf(2), 120);
        game.stepSeconds(2.8f);
        useTool({976.82f, 393.89f}, placesOf(3), 110);
        game.stepSeconds(2.8f);
        // The vacuum works while the finger rests.
        useTool({974.23f, 302.04f}, placesOf(4), 1, 125);
        game.stepSeconds(3.2f);
        useTool({976.33f, 206.71f}, placesOf(5), 245);
    }

    engine::Sprite* chalk() const { return sprite("classroom_Chalk.png"); }
    // The wall clock, broken until its glass is put back.
    engine::Sprite* clock() const {
        engine::Sprite* broken = sprite("classroom_Broken.png");
        return broken ? broken : sprite("classroom_Clock.png");
    }
    void drawWithChalk() { game.drag({437.5f, 471.5f}, {520, 650}, 12); }
    void tapClock() { game.tapNode(sprite("classroom_Broken.png")); }
    engine::Sprite* brokenGlass() const { return sprite("classroom_puzul_brokenglass.png"); }
    void tapBrokenGlass() { game.tap({430.61f, 405.89f}); }

    engine::Sprite* glassThumb(int n) const {
        return sprite("classroom_puzul_glass_thumb" + std::to_string(n) + ".png");
    }
    engine::Sprite* glassShadow(int n) const {
        return sprite("classroom_puzul_glass_Shadow" + std::to_string(n) + ".png");
    }
    engine::Sprite* glassPiece(int n) const { return sprite("classroom_puzul_glass" + std::to_string(n) + ".png"); }
    // A glass thumbnail shown and grown in, whose piece is still to place, or 0.
    int glassOffered() const {
        for (int n = 1; n <= ClassRoom_Lvl2::kGlassCount; ++n) {
            engine::Sprite* thumb = glassThumb(n);
            if (!DoneTag::Is(glassPiece(n)) && thumb->isVisible() && thumb->getScaleX() > 0 &&
                thumb->getNumberOfRunningActions() == 0)
                return n;
        }
        return 0;
    }
    static int partner(int n) {
        static const int kPartner[] = {0, 7, 8, 5, 6, 3, 4, 1, 2};
        return kPartner[n];
    }
    void placeGlass(int n) {
        game.drag(glassThumb(n)->getPosition(), glassShadow(n)->getPosition(), 10);
        game.stepSeconds(0.3f);  // the partner's thumb grows in
    }
    // The four offered first, then their partners.
    void solvePuzzle() {
        int first = 0;
        for (int n = 1; n <= 8 && !first; ++n)
            if (glassThumb(n)->isVisible()) first = n;
        for (int n = first; n < first + 4; ++n) placeGlass(n);
        for (int n = first; n < first + 4; ++n) placeGlass(partner(n));
    }

    bool demoHandVisible() const { return level->demoHand()->isVisible(); }

    bool panelOpen() const { return testing_support::panelOpen(level->panel()); }
};
