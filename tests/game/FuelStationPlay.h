#pragma once
#include "Classes/levels/places/FuelStationViwe.h"
#include "tests/game/PlacePlay.h"

// Plays the fuel station's chores as a finger would.
struct FuelStationPlay : PlacePlay<FuelStationPlay, FuelStationViwe, 10> {
    static constexpr engine::Vec2 kBin{77.5f, 115.5f};
    static constexpr engine::Vec2 kRepairMark{914, 161};
    // The sponge comes 0.3 + 0.5 s after the last drop, the broom 0.5 + 0.5 s
    // after the last puddle.
    static constexpr float kSpongeArrives = 0.85f;
    static constexpr float kBroomArrives = 1.05f;

    using PlacePlay::PlacePlay;

    void tapBoard() { game.tap(level->board()->getPosition()); }
    void tapMachine() { game.tap(level->machine()->getPosition()); }

    // Plays from the start to the sponge at rest.
    void playToSponge() {
        skipIntro();
        binAll();
        game.stepSeconds(kSpongeArrives);
    }
    // Then the stains and both taps, to the mop at rest.
    void playToMop() {
        playToSponge();
        useTool(FuelStationViwe::kSponge);
        tapBoard();
        tapMachine();
    }
    // Then the puddles and the road dust, to the repair tool at rest.
    void playToRepair() {
        playToMop();
        useTool(FuelStationViwe::kMop);
        game.stepSeconds(kBroomArrives);
        useTool(FuelStationViwe::kBroom);
    }

    // Where the finger brings the repair tool's probe onto its mark.
    engine::Vec2 repairContact() const { return kRepairMark - row(FuelStationViwe::kRepairTool).probeOffset; }
    // Takes the repair tool, drags it along the road onto its mark and lifts
    // the finger there.
    void repair() {
        game.touchBegin(row(FuelStationViwe::kRepairTool).rest);
        game.touchMove({400, 161});
        game.touchMove(repairContact());
        game.touchEnd(repairContact());
    }
};
