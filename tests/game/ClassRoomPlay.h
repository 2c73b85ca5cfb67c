#pragma once
#include <string>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/ClassRoom_Lvl2.h"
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
    void tapChair() { game.tapNode(sprite("classroom_Char.png")); }
    void boxToy(const char* picture) { game.drag(sprite(picture)->getPosition(), kTurtle, 8); }
    void boxAllToys() {
        boxToy("classroom_toy_Football.png");
        boxToy("classroom_toy_Hanoi_tower.png");
        boxToy("classroom_toy_Latoo.png");
    }

    // Holds a finger at `at`, rubbing to and fro for `rubs` moves.
    void rubAt(engine::Vec2 at, int rubs) {
        for (int i = 0; i < rubs; ++i) game.touchMove(at + engine::Vec2(i % 2 == 0 ? 2.0f : -2.0f, 0));
    }
    // Takes tool n from the tray (its rest point) and cleans each place.
    void useTool(engine::Vec2 thumb, std::initializer_list<engine::Vec2> places, int rubs, int restFrames = 0) {
        game.touchBegin(thumb);
        for (engine::Vec2 p : places) {
            rubAt(p, rubs);
            game.step(restFrames);
        }
        game.touchEnd(*(places.end() - 1));
    }
    void useAllTools() {
        useTool({984.28f, 575.07f}, {{777.08f, 604.58f}, {245.5f, 719.5f}, {91.28f, 141.72f}}, 120);
        game.stepSeconds(2.5f);
        useTool({983.31f, 467.74f}, {{520.5f, 334}, {217, 533}}, 120);
        game.stepSeconds(2.8f);
        // The mop's tip lies below and left of the finger.
        useTool({976.82f, 393.89f}, {{371.5f, 263.5f}, {698.5f, 377.5f}, {754.5f, 208}}, 110);
        game.stepSeconds(2.8f);
        // The vacuum works while the finger rests.
        useTool({974.23f, 302.04f}, {{930.5f, 598.5f}, {603.5f, 173}, {878, 345}, {241.5f, 350.5f}}, 1, 125);
        game.stepSeconds(3.2f);
        useTool({976.33f, 206.71f}, {{502.5f, 638.5f}}, 245);
    }

    void drawWithChalk() { game.drag({437.5f, 471.5f}, {520, 650}, 12); }
    void tapClock() { game.tapNode(sprite("classroom_Broken.png")); }
    void tapBrokenGlass() { game.tap({430.61f, 405.89f}); }

    engine::Sprite* glassThumb(int n) const {
        return sprite("classroom_puzul_glass_thumb" + std::to_string(n) + ".png");
    }
    engine::Sprite* glassShadow(int n) const {
        return sprite("classroom_puzul_glass_Shadow" + std::to_string(n) + ".png");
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
