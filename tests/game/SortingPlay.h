#pragma once
#include <gtest/gtest.h>

#include "Classes/levels/first_five/SortingGarbage_lvl5.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

namespace sorting_play {

using Bin = SortingGarbage_lvl5::BinId;
using engine::Sprite;
using engine::Vec2;
using testing_support::GameDriver;

inline Bin binFor(int kind) {
    switch (kind) {
        case SortingGarbage_lvl5::kOrganic: return Bin::Organic;
        case SortingGarbage_lvl5::kPlastic: return Bin::Plastic;
        default: return Bin::Green;
    }
}

// Plays the sorting level as a finger would: pieces are caught where the
// moving belts have carried them, once they are inside the window.
struct SortingPlay {
    GameDriver& game;
    SortingGarbage_lvl5* level = nullptr;

    explicit SortingPlay(GameDriver& g) : game(g) {
        level = dynamic_cast<SortingGarbage_lvl5*>(level_map::runningLayer(game));
    }

    static SortingPlay entered(GameDriver& game) {
        engine::Director::getInstance()->replaceScene(SortingGarbage_lvl5::createScene());
        game.step();
        return SortingPlay(game);
    }

    // Taps skip once it rests; the level's start follows 0.4 s later.
    void skipIntro() {
        game.stepSeconds(0.5f);
        game.tapNode(level->intro()->SkipButton());
        game.stepSeconds(0.4f);
    }

    // Until every piece has slid off the heap onto its belt.
    void waitForTheLoad() { game.stepSeconds(4.2f); }

    Vec2 screenPoint(int n) const { return GameDriver::centreOf(level->beltItem(n)); }

    bool reachable(int n) const {
        Sprite* item = level->beltItem(n);
        if (!item->isVisible() || !level->belt(n)->isVisible() || item->getScaleX() == 0) return false;
        const Vec2 p = screenPoint(n);
        return p.x >= 40 && p.x <= 984 && p.y >= 40 && p.y <= 728;
    }

    // Steps until piece n passes inside the window; false after two full
    // conveyor cycles without it.
    bool waitFor(int n) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (reachable(n)) return true;
            game.step();
        }
        return false;
    }

    bool pick(int n) {
        if (!waitFor(n)) return false;
        game.touchBegin(screenPoint(n));
        return level->heldItem() == n;
    }

    // The held piece follows the finger towards a point in a few moves.
    void moveTo(Vec2 to, Vec2 from) {
        for (int k = 1; k <= 8; ++k) game.touchMove(from + (to - from) * (k / 8.0f));
    }
    // Up to the belts, along them and straight down: past no other bin.
    void moveOver(Vec2 to, Vec2 from) {
        constexpr float kLane = 430;
        moveTo({from.x, kLane}, from);
        moveTo({to.x, kLane}, {from.x, kLane});
        moveTo(to, {to.x, kLane});
    }

    Vec2 binCentre(Bin bin) const { return GameDriver::centreOf(level->binBack(bin)); }

    // Takes whichever piece lies under its screen point (the lower number
    // where two overlap) into its own bin; a touch that takes none lifts.
    void sortAt(Vec2 at) {
        game.touchBegin(at);
        const int held = level->heldItem();
        if (held == 0) {
            game.touchEnd(at);
            return;
        }
        const Vec2 to = binCentre(binFor(level->sortTag(held)));
        moveTo(to, level->dragItem(held)->getPosition());
        game.touchEnd(to);
    }

    // A piece within reach now, or 0.
    int pieceInReach() const {
        for (int n = 1; n <= SortingGarbage_lvl5::kItemCount; ++n)
            if (reachable(n)) return n;
        return 0;
    }

    bool allBinsFull() const {
        for (Bin bin : {Bin::Organic, Bin::Plastic, Bin::Green})
            if (level->binBack(bin)->getTag() != SortingGarbage_lvl5::kFullTag) return false;
        return true;
    }

    void sort(int n) {
        ASSERT_TRUE(pick(n)) << "piece " << n;
        const Vec2 from = level->dragItem(n)->getPosition();
        const Vec2 to = binCentre(binFor(level->sortTag(n)));
        moveTo(to, from);
        game.touchEnd(to);
    }
};

}  // namespace sorting_play
