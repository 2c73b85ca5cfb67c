#pragma once
#include <string>
#include <vector>

#include "Classes/levels/places/HospitalView.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/PlacePlay.h"
#include "tests/support/GameDriver.h"

// Plays the hospital's chores as a finger would, at the places the level
// lays things out.
struct HospitalPlay {
    testing_support::GameDriver& game;
    HospitalView* level = nullptr;

    static constexpr engine::Vec2 kBin{81, 114.5f};

    explicit HospitalPlay(testing_support::GameDriver& g) : game(g) { level = running(); }

    HospitalView* running() const { return dynamic_cast<HospitalView*>(level_map::runningLayer(game)); }

    static HospitalPlay enter(testing_support::GameDriver& g) {
        engine::Director::getInstance()->replaceScene(HospitalView::createScene());
        g.step();
        return HospitalPlay(g);
    }

    // From the map, as a player opens it: a tap on the site.
    static HospitalPlay enterFromMap(testing_support::GameDriver& g) {
        place_play::openFromMap(g, 9);
        return HospitalPlay(g);
    }

    void skipIntro() { place_play::skipIntro(game); }

    engine::Sprite* item(int n) const { return level->litterItem(n); }
    void binItem(int n) { game.drag(item(n)->getPosition(), kBin, 6); }
    void binAll() {
        for (int n = 1; n <= HospitalView::kLitterCount; ++n) binItem(n);
    }

    const ToolSlideIn::Tool& row(int mode) const { return *level->tools().tool(mode); }
    const std::vector<RubClean::Target>& targets(int mode) const { return level->tools().rub(mode)->targets(); }
    // Where the finger works for the tool's probe to lie on `target`.
    engine::Vec2 fingerOver(int mode, const engine::Sprite* target) const {
        return target->getPosition() - row(mode).probeOffset;
    }

    // Holds the finger at `at`, rubbing to and fro for `rubs` moves.
    void rubAt(engine::Vec2 at, int rubs) {
        for (int i = 0; i < rubs; ++i) game.touchMove(at + engine::Vec2(i % 2 == 0 ? 0.0f : 2.0f, 0));
    }
    // Rubs until the target is clean, at most `limit` moves; the moves made.
    int rubClean(engine::Vec2 at, const engine::Sprite* target, int limit = 300) {
        int moves = 0;
        for (; moves < limit && target->getOpacity() != 0; ++moves)
            game.touchMove(at + engine::Vec2(moves % 2 == 0 ? 0.0f : 2.0f, 0));
        return moves;
    }
    // Takes the tool at its rest point and rubs each target of its group
    // until it is clean; the finger lifts at the end.
    void useTool(int mode) {
        engine::Vec2 at = row(mode).rest;
        game.touchBegin(at);
        for (const RubClean::Target& t : targets(mode)) {
            at = fingerOver(mode, t.dirt);
            rubClean(at, t.dirt);
        }
        game.touchEnd(at);
    }
    void useAllTools() {
        for (int mode : {HospitalView::kWebTool, HospitalView::kSponge, HospitalView::kTowel, HospitalView::kMop,
                         HospitalView::kBroom}) {
            useTool(mode);
            game.stepSeconds(0.3f);
        }
    }

    bool panelOpen() const { return place_play::panelOpen(level); }
};
