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
        drainStep();
        game.stepSeconds(5.6f + 0.3f);
    }

    // Each a whole chore, in one touch of its tool.
    bool scrub() {
        return rubOwn(Pool::kMop, kTwoSpots, [&] { return level->dirt()->getOpacity() == 0; });
    }
    bool chip() {
        return rubOwn(Pool::kChisel, level->bigCrack()->getPosition(),
                      [&] { return level->bigCrack()->getOpacity() == 0; });
    }
    bool spreadGlue() {
        return rubOwn(Pool::kGumTool, level->glue()->getPosition(), [&] { return level->glue()->getOpacity() == 255; });
    }

    void mop() {
        scrub();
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
        chip();
        game.stepSeconds(0.3f);
    }

    void glue() {
        spreadGlue();
        game.stepSeconds(0.7f);  // the new tiles come down
    }

    void layTiles() {
        for (int n = 1; n <= Pool::kTileCount; ++n) layNextTile();
        game.stepSeconds(0.2f);
    }

    // A short move of the pipe starts the refill; five seconds later the
    // list comes in.
    void refill() {
        refillOrWait();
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

    // One step from whatever state the pool is in: the waste an item at a
    // time, a toy a swing, the drain, the floor's chores a patch or a crack
    // at a time, each new tile, the refill and a decoration at a time until
    // the fifth lands.
    bool move() {
        using Stage = ToolSlideIn::Stage;
        if (!level) return stuck("the pool is not running");
        if (level->decorationCount() >= Pool::kFinishingArrival) return finish();
        if (skipShowingIntro()) return true;
        if (const std::optional<bool> binning = binNext()) return *binning;
        const ToolSlideIn& tools = level->tools();
        switch (tools.current()) {
            case Pool::kNet: return fishNext();
            case Pool::kMop: return scrub();
            case Pool::kHammer: return hammerNext();
            case Pool::kChisel: return chip();
            case Pool::kGumTool: return spreadGlue();
            case Pool::kPipe: return refillOrWait();
            default: break;
        }
        if (tools.stage(Pool::kMop) == Stage::Waiting) return drainStep();
        if (tools.stage(Pool::kPipe) == Stage::Waiting) return layNextTile();
        if (tools.stage(Pool::kPipe) == Stage::Gone) return decorateOnce();
        return stuck("no chore of the pool has its turn");
    }

    // The next toy still afloat, caught in one swing, the net lifted once it
    // has swung back.
    bool fishNext() {
        for (int n = 1; n <= Pool::kFloatingCount; ++n) {
            engine::Sprite* toy = item(n);
            if (!toy->isVisible()) continue;
            if (!take(Pool::kNet)) return false;
            const engine::Vec2 finger = fingerFor(Pool::kNet, toy->getPosition());
            for (int tries = 0; tries < 40 && toy->isVisible(); ++tries) {
                game.touchMove(finger);
                game.stepSeconds(0.1f);
            }
            game.stepSeconds(0.4f);
            game.touchEnd(finger);
            return !toy->isVisible() || stuck("the net held over toy " + std::to_string(n) + " at " +
                                              at(toy->getPosition()) + " did not catch it");
        }
        return stuck("every toy is caught and the net still has its turn");
    }

    // A tool of the pool's own rule held with its tip on `p` until `done`.
    template <class Done>
    bool rubOwn(int mode, engine::Vec2 p, Done done) {
        if (!take(mode)) return false;
        const engine::Vec2 finger = fingerFor(mode, p);
        const int moves = rubUntil(finger, [&] { return done() || level->mode() != mode; });
        game.touchEnd(finger);
        return done() || moves < 400 ||
               stuck("the tool of mode " + std::to_string(mode) + " worked at " + at(finger) + " and did not finish");
    }

    // The next crack, hammered until it is full.
    bool hammerNext() {
        for (int k = 1; k <= Pool::kTileCount; ++k) {
            engine::Sprite* crack = level->crack(k);
            if (crack->getOpacity() == 255) continue;
            return rubOwn(Pool::kHammer, level->floorProbe(k)->getPosition(),
                          [crack] { return crack->getOpacity() == 255; });
        }
        return stuck("every crack is full and the hammer still has its turn");
    }

    // The drain tap, once it has come up.
    bool drainStep() {
        engine::Sprite* tap = level->drainTap();
        if (tap->getScale() < 1 || tap->getNumberOfRunningActions() > 0)
            return waitUntil([&] { return tap->getScale() == 1 && tap->getNumberOfRunningActions() == 0; }, 3,
                             "the drain tap to come up");
        if (!tapOn(tap, "the drain tap")) return false;
        return level->tools().stage(Pool::kMop) != ToolSlideIn::Stage::Waiting ||
               stuck("a tap on the drain tap at " + at(tap->getPosition()) + " did not drain the pool");
    }

    // The next new tile not yet laid, onto its own place.
    bool layNextTile() {
        for (int n = 1; n <= Pool::kTileCount; ++n) {
            engine::Sprite* tile = level->newTile(n);
            if (tile->getOpacity() != 255) continue;
            if (!waitStill(tile, {}, "new tile " + std::to_string(n))) return false;
            const int before = level->placedTiles();
            game.drag(*reach(tile), level->floorProbe(n)->getPosition(), 8);
            return level->placedTiles() > before ||
                   stuck("new tile " + std::to_string(n) + " dragged onto its place did not stay");
        }
        return stuck("every new tile is laid and the pipe has not come");
    }

    // A short move of the pipe starts the refill; then the list is awaited.
    bool refillOrWait() {
        engine::Sprite* pipe = level->tool(Pool::kPipe);
        if (pipe->getTag() == 1)
            return waitUntil([&] { return level->tools().stage(Pool::kPipe) == ToolSlideIn::Stage::Gone; }, 6,
                             "the refill to end");
        const std::optional<engine::Vec2> on = take(Pool::kPipe);
        if (!on) return false;
        const engine::Vec2 to = *on + engine::Vec2(-10, 0);
        game.touchMove(to);
        game.touchEnd(to);
        return pipe->getTag() == 1 || stuck("a move of the pipe did not start the refill");
    }

    // A tap on a thumbnail the list shows, once the list is in; the trail
    // is waited for.
    bool decorateOnce() {
        engine::ListView* list = level->decorationList();
        if (list->getNumberOfRunningActions() > 0 || list->isAutoScrolling())
            return waitUntil([&] { return list->getNumberOfRunningActions() == 0 && !list->isAutoScrolling(); }, 3,
                             "the decoration list to come in");
        const engine::Rect shown(list->getParent()->convertToWorldSpace(list->getBoundingBox().origin),
                                 list->getBoundingBox().size);
        for (engine::Node* it : list->getItems()) {
            const engine::Vec2 c = testing_support::GameDriver::centreOf(it);
            if (!shown.containsPoint(c)) continue;
            const int before = level->decorationCount();
            game.tap(c);
            game.stepSeconds(0.6f);
            return level->decorationCount() > before ||
                   stuck("a tap on the decoration thumbnail at " + at(c) + " brought no decoration");
        }
        return stuck("the decoration list at " + at(list->getPosition()) + " shows no thumbnail");
    }
};
