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
        dragRepairToTheMark();
    }
    void dragRepairToTheMark() {
        game.touchMove({400, 161});
        game.touchMove(repairContact());
        game.touchEnd(repairContact());
    }

    // One step from whatever state the station is in: the garbage an item
    // at a time, the stains and the puddles one at a time, each tap, the
    // road dust, the repair and the sweep that ends the level.
    bool move() {
        using F = FuelStationViwe;
        if (!level) return stuck("the fuel station is not running");
        const bool repaired = level->tools().stage(F::kRepairTool) == ToolSlideIn::Stage::Gone;
        if (repaired && !level->isScheduled("doneplist")) return finish();
        if (skipShowingIntro()) return true;
        if (const std::optional<bool> binning = binNext()) return *binning;
        switch (const int mode = level->tools().current()) {
            case F::kRepairTool:
                if (!take(mode)) return false;
                dragRepairToTheMark();
                return level->tools().stage(mode) == ToolSlideIn::Stage::Gone ||
                       stuck("the repair tool dragged onto its mark made no contact");
            case 0: break;
            default: return rubNext(mode);
        }
        if (repaired) return waitUntil([&] { return !level->isScheduled("doneplist"); }, 3, "the end of the sweep");
        for (engine::Sprite* target : {level->board(), level->machine()}) {
            if (target->getTag() != F::kArmedTag) continue;
            if (!tapOn(target, "an armed tap target")) return false;
            return target->getTag() != F::kArmedTag ||
                   stuck("the armed target at " + at(target->getPosition()) + " did not answer a tap");
        }
        return stuck("the garbage is binned, no tool has its turn and nothing is armed for a tap");
    }
};
