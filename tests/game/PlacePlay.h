#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Classes/Setting_panel.h"
#include "Classes/levels/places/PlaceScene.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"
#include "tests/support/PanelItems.h"

// Plays a public place's chores as a finger would, at the places the level
// lays things out: level L, opened from map site `kSite`, played by Self.
template <class Self, class L, int kSite>
struct PlacePlay {
    testing_support::GameDriver& game;
    L* level = nullptr;

    explicit PlacePlay(testing_support::GameDriver& g) : game(g) { level = running(); }

    L* running() const { return dynamic_cast<L*>(level_map::runningLayer(game)); }

    static Self enter(testing_support::GameDriver& g) {
        engine::Director::getInstance()->replaceScene(L::createScene());
        g.step();
        return Self(g);
    }

    // From the map, as a player opens it: a tap on the site.
    static Self enterFromMap(testing_support::GameDriver& g) {
        level_map::openMapAt(g, {0, 0});
        const std::optional<engine::Vec2> site =
            level_map::freePoint(g, kSite, g.findSprite(level_map::kLevels[kSite].site));
        if (site) {
            level_map::openMapAt(g, level_map::scrollShowing(*site));
            g.tap(level_map::onScreen(g, *site));
            g.stepSeconds(1.05f);
        }
        return Self(g);
    }

    // Skips the facts once the button has rolled in, and waits until the
    // dimmer has gone.
    void skipIntro() {
        game.stepSeconds(0.5f);
        game.tap({984, 726});
        game.stepSeconds(0.4f + 1.2f);
    }

    engine::Sprite* item(int n) const { return level->litter().item(n); }
    void binItem(int n, engine::Vec2 bin) { game.drag(item(n)->getPosition(), bin, 6); }
    // Into the level's bin at Self::kBin, one item or all of them in order.
    void binItem(int n) { binItem(n, Self::kBin); }
    void binAll() {
        for (int n = 1; n <= level->litter().count(); ++n) binItem(n);
    }

    const ToolSlideIn::Tool& row(int mode) const { return *level->tools().tool(mode); }
    const std::vector<RubClean::Target>& targets(int mode) const { return level->tools().rub(mode)->targets(); }
    // Where the finger works for the tool's probe to lie on `p`, or on
    // `target`.
    engine::Vec2 fingerFor(int mode, engine::Vec2 p) const { return p - row(mode).probeOffset; }
    engine::Vec2 fingerOver(int mode, const engine::Sprite* target) const {
        return fingerFor(mode, target->getPosition());
    }

    // Holds the finger at `at`, rubbing to and fro for `rubs` moves.
    void rubAt(engine::Vec2 at, int rubs) {
        for (int i = 0; i < rubs; ++i) game.touchMove(at + engine::Vec2(i % 2 == 0 ? 0.0f : 2.0f, 0));
    }
    // Moves to and fro by a point around `at` until `done`, at most `limit`
    // moves; the moves made.
    template <class Done>
    int rubUntil(engine::Vec2 at, Done done, int limit = 400) {
        int moves = 0;
        for (; moves < limit && !done(); ++moves) game.touchMove(at + engine::Vec2(moves % 2 == 0 ? 0.0f : 2.0f, 0));
        return moves;
    }
    // Rubs until the target is clean, at most `limit` moves; the moves made.
    int rubClean(engine::Vec2 at, const engine::Sprite* target, int limit = 300) {
        return rubUntil(
            at, [target] { return target->getOpacity() == 0; }, limit);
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

    bool loopPlaying(const std::string& sound) const {
        for (const engine::AudioCall& c : game.audio()->callsOf(engine::AudioCall::Op::PlayEffect)) {
            if (c.file == sound && c.loop && game.audio()->isPlaying(c.id)) return true;
        }
        return false;
    }

    bool panelOpen() const { return testing_support::panelOpen(level->panel()); }
};
