#pragma once
#include <vector>

#include "Classes/levels/places/GardenViwe.h"
#include "engine/scene/Sprite.h"
#include "tests/game/PlacePlay.h"

// Plays the garden's chores as a finger would, at the places the level lays
// things out: each helper begins where the chore's tool rests and ends with
// the finger lifted.
struct GardenPlay : PlacePlay<GardenPlay, GardenViwe, 12> {
    using G = GardenViwe;
    static constexpr engine::Vec2 kBin{153, 112};

    using PlacePlay::PlacePlay;

    engine::Sprite* tool(int mode) const { return level->tool(mode); }
    bool holding(int mode) const { return level->mode() == mode; }

    // The broom over the four piles, which ends the sweep; the dustpan is
    // ready once it is back at its rest and armed.
    void sweepAll() {
        game.stepSeconds(0.7f);
        engine::Vec2 at = row(GardenViwe::kGroundBroom).rest;
        game.touchBegin(at);
        for (int n = 1; n <= GardenViwe::kPileCount && holding(GardenViwe::kGroundBroom); ++n) {
            at = fingerFor(GardenViwe::kGroundBroom, level->pile(n)->getPosition());
            game.touchMove(at);
        }
        game.touchEnd(at);
        game.stepSeconds(0.6f);
    }
    void emptyDustpan() {
        emptyDustpanStep();
        game.stepSeconds(2.3f);
    }
    void openView(GardenViwe::View v) {
        game.tapNode(level->object(v));
        game.stepSeconds(0.5f + 0.6f);
    }

    // The hose over each drop in turn until forty are full.
    void waterAll() {
        const int mode = GardenViwe::kPipe;
        game.touchBegin(row(mode).rest);
        for (int n = 1; n <= GardenViwe::kDropCount && holding(mode); ++n) {
            engine::Sprite* d = level->drop(n);
            rubUntil(fingerFor(mode, d->getPosition()), [&] { return d->getOpacity() == 255 || !holding(mode); });
        }
        game.touchEnd(row(mode).rest);
    }
    void sprayOnce() {
        game.stepSeconds(0.6f);
        spray();
        game.stepSeconds(3.8f + 0.6f);
    }
    // The sponge on bubbles until it is done, then the towel (modes 6, 7).
    void wipeBubbles(int mode, uint8_t until) {
        game.touchBegin(row(mode).rest);
        for (int n = 1; n <= GardenViwe::kBubbleCount && holding(mode); ++n) {
            engine::Sprite* b = level->bubble(n);
            rubUntil(b->getPosition(), [&] { return b->getOpacity() == until || !holding(mode); });
        }
        game.touchEnd(row(mode).rest);
    }
    void cleanHorse() {
        openView(GardenViwe::kHorseView);
        waterAll();
        sprayOnce();
        wipeBubbles(GardenViwe::kSponge, 255);
        game.stepSeconds(0.6f);
        wipeBubbles(GardenViwe::kHorseTowel, 0);
        game.stepSeconds(1.8f);
    }

    // A rub tool of the slide or the swing over each target of its group.
    void rubTool(int mode) {
        game.touchBegin(row(mode).rest);
        engine::Vec2 at = row(mode).rest;
        for (const RubClean::Target& t : level->tools().rub(mode)->targets()) {
            if (!holding(mode)) break;
            at = fingerFor(mode, t.dirt->getPosition());
            rubUntil(
                at, [&] { return t.dirt->getOpacity() == 0 || !holding(mode); }, 300);
        }
        game.touchEnd(at);
        game.stepSeconds(0.3f);
    }
    void cleanSlide() {
        openView(GardenViwe::kSlideView);
        for (int mode = GardenViwe::kSlideTowel; mode <= GardenViwe::kSlidePolisher; ++mode) rubTool(mode);
        game.stepSeconds(1.5f);
    }
    void cleanSwing() {
        openView(GardenViwe::kSwingView);
        for (int mode = GardenViwe::kSwingTowel; mode <= GardenViwe::kSwingGum; ++mode) rubTool(mode);
        game.stepSeconds(1.5f);
    }

    void layPlanks() {
        game.stepSeconds(0.6f);
        for (int mode = G::kPlank1; mode <= G::kPlank3; ++mode) {
            layPlank(mode);
            game.stepSeconds(0.7f);
        }
    }
    void setNails() {
        for (int n = 1; n <= GardenViwe::kNailCount; ++n) {
            nailNext();
            game.stepSeconds(0.6f);
        }
    }
    void hammerNails() {
        hammer();
        game.stepSeconds(9.3f);
    }
    void mendBench() {
        openView(GardenViwe::kBenchView);
        layPlanks();
        setNails();
        hammerNails();
    }
    // The last broom over the last pile until the level ends.
    bool lastSweep() {
        const int mode = G::kLastBroom;
        if (!take(mode)) return false;
        const engine::Vec2 finger = fingerFor(mode, level->lastPile()->getPosition());
        rubUntil(
            finger, [&] { return !holding(mode); }, 100);
        game.touchEnd(finger);
        return level->tools().stage(mode) == ToolSlideIn::Stage::Gone ||
               stuck("the last sweep at " + at(finger) + " did not clear the last pile");
    }

    void playToHorse() {
        skipIntro();
        binAll();
        sweepAll();
        emptyDustpan();
    }

    // A binned item stays at its used opacity.
    bool binned(int n) const { return !Opacity::kMark.IsArmed(level->litter().item(n)); }

    // One step from whatever state the garden is in: the litter an item at
    // a time, a pile a stroke, the dustpan, each tap on a playground
    // object, a drop, a bubble or a patch of dirt at a time, the spray, each
    // plank and nail, the hammer and the last sweep, which ends the level.
    bool move() {
        if (!level) return stuck("the garden is not running");
        if (level->tools().stage(G::kLastBroom) == ToolSlideIn::Stage::Gone) return finish();
        if (skipShowingIntro()) return true;
        if (level->binnedCount() < G::kLitterCount && level->binFront()->getPosition() != kBin)
            return waitUntil([&] { return level->binFront()->getPosition() == kBin; }, 1, "the bin to come in");
        if (const std::optional<bool> binning = binNext()) return *binning;
        switch (const int mode = level->tools().current()) {
            case 0: return tapNextObject();
            case G::kGroundBroom: return sweepNext();
            case G::kDustpan: return emptyDustpanStep();
            case G::kPipe:
                return rubNextOf(
                    mode, G::kDropCount, [&](int n) { return level->drop(n); }, 255,
                    [&] { return level->dropsFilled(); });
            case G::kSprayBottle: return spray();
            case G::kSponge:
                return rubNextOf(
                    mode, G::kBubbleCount, [&](int n) { return level->bubble(n); }, 255,
                    [&] { return level->bubbleCount(); });
            case G::kHorseTowel:
                return rubNextOf(
                    mode, G::kBubbleCount, [&](int n) { return level->bubble(n); }, 0,
                    [&] { return -level->bubbleCount(); });
            case G::kPlank1:
            case G::kPlank2:
            case G::kPlank3: return layPlank(mode);
            case G::kNailTool: return nailNext();
            case G::kHammer: return hammer();
            case G::kLastBroom: return lastSweep();
            default: return rubNext(mode);
        }
    }

    // Between chores: the object whose turn it is, tapped; its close-up
    // or the next object awaited.
    bool tapNextObject() {
        for (int v = G::kHorseView; v <= G::kBenchView; ++v) {
            engine::Sprite* object = level->object(static_cast<G::View>(v));
            if (!Opacity::kSwappedMark.IsArmed(object)) continue;
            if (!tapOn(object, "a tappable object")) return false;
            return !Opacity::kSwappedMark.IsArmed(object) ||
                   stuck("the tappable object at " + at(object->getPosition()) + " did not answer a tap");
        }
        return waitUntil(
            [&] {
                if (level->tools().current()) return true;
                for (int v = G::kHorseView; v <= G::kBenchView; ++v)
                    if (Opacity::kSwappedMark.IsArmed(level->object(static_cast<G::View>(v)))) return true;
                return false;
            },
            3, "a tool or a playground object to take its turn");
    }

    // The next pile still on the lawn, in one stroke of the broom.
    bool sweepNext() {
        const int mode = G::kGroundBroom;
        for (int n = 1; n <= G::kPileCount; ++n) {
            if (!Opacity::kMark.IsArmed(level->panPile(n))) continue;
            if (!take(mode)) return false;
            const engine::Vec2 finger = fingerFor(mode, level->pile(n)->getPosition());
            rubUntil(
                finger, [&] { return !Opacity::kMark.IsArmed(level->panPile(n)); }, 4);
            game.touchEnd(finger);
            return !Opacity::kMark.IsArmed(level->panPile(n)) ||
                   stuck("the broom over pile " + std::to_string(n) + " at " + at(level->pile(n)->getPosition()) +
                         " did not sweep it");
        }
        return stuck("every pile is swept and the broom still has its turn");
    }

    // The spray bottle onto its ring, which starts the spraying.
    bool spray() {
        const int mode = G::kSprayBottle;
        return carryTo(mode, level->sprayMarker().sprite()->getPosition(),
                       [&] { return level->tools().stage(mode) == ToolSlideIn::Stage::Gone; });
    }
    // Plank thumb `mode` onto its plank.
    bool layPlank(int mode) {
        engine::Sprite* plank = level->plank(mode - G::kPlank1 + 1);
        return carryTo(mode, plank->getPosition(), [plank] { return plank->isVisible(); });
    }
    // The hammer onto the first nail, which starts its run.
    bool hammer() {
        const int mode = G::kHammer;
        return carryTo(mode, level->placedNail(1)->getPosition(),
                       [&] { return level->tools().stage(mode) == ToolSlideIn::Stage::Gone; });
    }

    bool emptyDustpanStep() {
        engine::Sprite* pan = tool(G::kDustpan);
        if (!Opacity::kSwappedMark.IsArmed(pan))
            return waitUntil([&] { return Opacity::kSwappedMark.IsArmed(pan); }, 1, "the dustpan to be shown");
        return carryTo(G::kDustpan, kBin, [&] { return DoneTag::Is(pan); });
    }

    // Takes the tool and carries it, in a few moves, until it stands (at
    // its offset from the finger) on `to` or `done`.
    template <class Done>
    bool carryTo(int mode, engine::Vec2 to, Done done) {
        const std::optional<engine::Vec2> from = take(mode);
        if (!from) return false;
        const engine::Vec2 finger = to - row(mode).toolOffset;
        for (int i = 1; i <= 8 && !done(); ++i)
            game.touchMove(engine::Vec2::lerp(*from, finger, static_cast<float>(i) / 8));
        game.touchEnd(finger);
        return done() || stuck("the tool of mode " + std::to_string(mode) + " carried to " + at(to) + " did nothing");
    }

    // The first of `count` targets not yet at `until`, worked with the tool
    // until it is; `progress` must grow.
    template <class Target, class Progress>
    bool rubNextOf(int mode, int count, Target target, uint8_t until, Progress progress) {
        for (int n = 1; n <= count; ++n) {
            engine::Sprite* t = target(n);
            if (t->getOpacity() == until) continue;
            const int before = progress();
            if (!take(mode)) return false;
            const engine::Vec2 finger = fingerFor(mode, t->getPosition());
            rubUntil(finger, [&] { return t->getOpacity() == until || !holding(mode); });
            game.touchEnd(finger);
            return progress() > before || stuck("the tool of mode " + std::to_string(mode) + " worked at " +
                                                at(finger) + " and its chore went no further");
        }
        return stuck("every target of the tool of mode " + std::to_string(mode) + " is done and it still has its turn");
    }

    // A nail into the next free place, once the nail tool is back.
    bool nailNext() {
        engine::Sprite* nailTool = tool(G::kNailTool);
        if (!Opacity::kSwappedMark.IsArmed(nailTool) || !nailTool->isVisible())
            return waitUntil([&] { return Opacity::kSwappedMark.IsArmed(nailTool) && nailTool->isVisible(); }, 1,
                             "the nail tool to come back");
        for (int n = 1; n <= G::kNailCount; ++n) {
            if (level->nailMarker(n).sprite()->getScaleX() == 0) continue;
            const int before = level->nailsPlaced();
            return carryTo(G::kNailTool, level->placedNail(n)->getPosition(),
                           [&] { return level->nailsPlaced() > before; });
        }
        return stuck("every nail place is filled and the nail tool still has its turn");
    }
};
