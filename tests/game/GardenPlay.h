#pragma once
#include <vector>

#include "Classes/levels/places/GardenViwe.h"
#include "engine/scene/Sprite.h"
#include "tests/game/PlacePlay.h"

// Plays the garden's chores as a finger would, at the places the level lays
// things out: each helper begins where the chore's tool rests and ends with
// the finger lifted.
struct GardenPlay : PlacePlay<GardenPlay, GardenViwe, 12> {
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
        game.drag(row(GardenViwe::kDustpan).rest, kBin - row(GardenViwe::kDustpan).toolOffset, 6);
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
        const int mode = GardenViwe::kSprayBottle;
        game.stepSeconds(0.6f);
        const engine::Vec2 to = level->sprayMarker().sprite()->getPosition() - row(mode).toolOffset;
        game.drag(row(mode).rest, to, 8);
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
        for (int n = 1; n <= GardenViwe::kPlankCount; ++n) {
            game.drag(row(GardenViwe::kPlank1).rest, level->plank(n)->getPosition(), 10);
            game.stepSeconds(0.7f);
        }
    }
    void setNails() {
        for (int n = 1; n <= GardenViwe::kNailCount; ++n) {
            game.drag(row(GardenViwe::kNailTool).rest, level->placedNail(n)->getPosition(), 10);
            game.stepSeconds(0.6f);
        }
    }
    void hammerNails() {
        game.drag(row(GardenViwe::kHammer).rest, level->placedNail(1)->getPosition(), 10);
        game.stepSeconds(9.3f);
    }
    void mendBench() {
        openView(GardenViwe::kBenchView);
        layPlanks();
        setNails();
        hammerNails();
    }
    void lastSweep() {
        const int mode = GardenViwe::kLastBroom;
        game.touchBegin(row(mode).rest);
        const engine::Vec2 at = fingerFor(mode, level->lastPile()->getPosition());
        rubUntil(
            at, [&] { return !holding(mode); }, 100);
        game.touchEnd(at);
    }

    void playToHorse() {
        skipIntro();
        binAll();
        sweepAll();
        emptyDustpan();
    }
};
