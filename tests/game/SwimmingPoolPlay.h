#pragma once
#include "Classes/levels/places/SwmmingPoolViwe.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tests/game/PlacePlay.h"

// Plays the pool's chores as a finger would, at the places the level lays
// things out. Each chore starts once the one before has armed it and leaves
// the finger up.
struct SwimmingPoolPlay : PlacePlay<SwimmingPoolPlay, SwmmingPoolViwe, 11> {
    using Pool = SwmmingPoolViwe;

    static constexpr engine::Vec2 kBin{119.5f, 136};
    static constexpr engine::Vec2 kToolRest{140.5f, 163};
    static constexpr engine::Vec2 kNetRest{132, 124};
    static constexpr engine::Vec2 kTap{569, 197.5f};
    static constexpr engine::Vec2 kPipe{900, 345};
    // Where the mop's tip lies on mop spots 4 and 7 at once.
    static constexpr engine::Vec2 kTwoSpots{707, 276.5f};

    using PlacePlay::PlacePlay;

    // Item n of 1 to 13, as the level numbers them: the floating toys are
    // not the kit's litter.
    engine::Sprite* item(int n) const { return level->litterItem(n); }

    // The seven pieces of waste, then the bins go and the net comes.
    void binAll() {
        for (int n = Pool::kFloatingCount + 1; n <= Pool::kLitterCount; ++n) game.drag(item(n)->getPosition(), kBin, 6);
        game.stepSeconds(0.8f);
    }

    // One toy a swing: the finger waits out each swing at the next toy.
    void fishAll() {
        game.touchBegin(kNetRest);
        engine::Vec2 at = kNetRest;
        for (int n = 1; n <= Pool::kFloatingCount; ++n) {
            at = fingerFor(Pool::kNet, item(n)->getPosition());
            for (int tries = 0; tries < 40 && item(n)->isVisible(); ++tries) {
                game.touchMove(at);
                game.stepSeconds(0.1f);
            }
        }
        game.touchEnd(at);
        game.stepSeconds(0.8f);  // the tap comes up
    }

    // The tap, and the water running out until the mop is in.
    void drain() {
        game.tap(kTap);
        game.stepSeconds(5.6f + 0.3f);
    }

    void mop() {
        game.touchBegin(kToolRest);
        const engine::Vec2 at = fingerFor(Pool::kMop, kTwoSpots);
        rubUntil(at, [&] { return level->dirt()->getOpacity() == 0; });
        game.touchEnd(at);
        game.stepSeconds(0.3f);
    }

    void hammer() {
        game.touchBegin(kToolRest);
        engine::Vec2 at = kToolRest;
        for (int k = 1; k <= Pool::kTileCount; ++k) {
            at = fingerFor(Pool::kHammer, level->floorProbe(k)->getPosition());
            rubUntil(at, [&] { return level->crack(k)->getOpacity() == 255; });
        }
        game.touchEnd(at);
        game.stepSeconds(0.3f);
    }

    void chisel() {
        game.touchBegin(kToolRest);
        const engine::Vec2 at = fingerFor(Pool::kChisel, level->bigCrack()->getPosition());
        rubUntil(at, [&] { return level->bigCrack()->getOpacity() == 0; });
        game.touchEnd(at);
        game.stepSeconds(0.3f);
    }

    void glue() {
        game.touchBegin(kToolRest);
        const engine::Vec2 at = fingerFor(Pool::kGumTool, level->glue()->getPosition());
        rubUntil(at, [&] { return level->glue()->getOpacity() == 255; });
        game.touchEnd(at);
        game.stepSeconds(0.7f);  // the new tiles come down
    }

    void layTiles() {
        for (int n = 1; n <= Pool::kTileCount; ++n)
            game.drag(level->newTile(n)->getPosition(), level->floorProbe(n)->getPosition(), 8);
        game.stepSeconds(0.2f);
    }

    // A short move of the pipe starts the refill; five seconds later the
    // list comes in.
    void refill() {
        game.touchBegin(kPipe);
        game.touchMove(kPipe + engine::Vec2(-10, 0));
        game.touchEnd(kPipe + engine::Vec2(-10, 0));
        game.stepSeconds(5 + 0.6f);
    }

    // Up to the drain tap, which has just come up.
    void playToTheDrain() {
        skipIntro();
        binAll();
        fishAll();
    }

    void playToTheList() {
        playToTheDrain();
        drain();
        mop();
        hammer();
        chisel();
        glue();
        layTiles();
        refill();
    }

    // The thumbnail of list item n (from 1) at scroll offset `scroll`, on the
    // screen: the list shows window y 224..564, items 115 high from its top.
    static engine::Vec2 thumbAt(int n, float scroll) { return {65, 564 - 115.0f * n + scroll + 80}; }
};
