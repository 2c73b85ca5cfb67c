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
};
