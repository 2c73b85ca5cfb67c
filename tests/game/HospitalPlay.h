#pragma once
#include "Classes/levels/places/HospitalView.h"
#include "tests/game/PlacePlay.h"

// Plays the hospital's chores as a finger would.
struct HospitalPlay : PlacePlay<HospitalPlay, HospitalView, 9> {
    static constexpr engine::Vec2 kBin{81, 114.5f};

    using PlacePlay::PlacePlay;

    void useAllTools() {
        for (int mode : {HospitalView::kWebTool, HospitalView::kSponge, HospitalView::kTowel, HospitalView::kMop,
                         HospitalView::kBroom}) {
            useTool(mode);
            game.stepSeconds(0.3f);
        }
    }

    // One step from whatever state the ward is in: the litter into the bin
    // an item at a time, then each tool's targets one at a time; the
    // broom's last stroke finishes the level.
    bool move() {
        if (!level) return stuck("the hospital is not running");
        if (level->tools().stage(HospitalView::kBroom) == ToolSlideIn::Stage::Gone) return finish();
        if (skipShowingIntro()) return true;
        if (const std::optional<bool> binning = binNext()) return *binning;
        const int mode = level->tools().current();
        if (!mode) return stuck("every item is binned and no tool has its turn");
        return rubNext(mode);
    }
};
