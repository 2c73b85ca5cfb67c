/*
 * Wires a level scene to a Shredder, which runs the play: the values built here give it pictures,
 * places and timings, and the touch handlers pass their points on to it. BuildLevel prepares it
 * together with a fact intro, AfterIntro starts it, and a callback given at the end of a touch
 * leads through MoveToNext to the next scene.
 */
#include "Classes/levels/plants/PelletsMaking1.h"

#include "Classes/Fit.h"
#include "Classes/levels/plants/PelletsMaking2.h"
#include "Classes/levels/plants/PointSpread.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

const char* const kSecondFact = "Process that garbage in grass shredding, give the cyclone heating .";

}  // namespace

Scene* PelletsMaking1::createScene() { return LevelScene::createSceneOf<PelletsMaking1>(); }

PelletsMaking1::PelletsMaking1() : LevelScene({.voiceSet = 8, .mapLevel = 7, .writesFlag = false}) {}

// Uses no member, so another scene can call it without having this one. homes and hopperSpots hold
// fifteen places each, one for each of kPieces; keep the three in step. The Rect that closes
// potSpots is written from its edges, right minus left and top minus bottom, which gives 191.15 by
// 52.94.
Shredder::Values PelletsMaking1::ShredderValues() {
    Shredder::Values v;
    v.piecePicture = "pellets_wood_waste%d.png";
    v.homes = {{851.5f, 238.65f},  {768.65f, 288.1f},  {896.89f, 242.14f}, {830.09f, 242.14f}, {848.58f, 210.2f},
               {882.95f, 224.71f}, {722.77f, 275.13f}, {756.16f, 219.2f},  {782.11f, 239.14f}, {850, 223.74f},
               {703.8f, 248.14f},  {677.21f, 280.08f}, {900, 223.74f},     {750, 208.14f},     {677.21f, 320}};
    v.hopperSpots = {{212.39f, 535.18f}, {239.46f, 559.58f}, {269.78f, 548.64f}, {266.27f, 507.22f}, {271.29f, 576.12f},
                     {317.28f, 568.58f}, {257.3f, 560.15f},  {228.44f, 572.55f}, {279.83f, 538.18f}, {305.17f, 566.07f},
                     {212.87f, 547.1f},  {208.01f, 559.1f},  {212.39f, 566.07f}, {257.3f, 572.55f},  {239.46f, 559.1f}};
    v.chipPicture = "pellets_wood_cut%d.png";
    v.chipKinds = 10;
    // The heap of chips in the pot.
    v.potSpots = PointSpread::fill({{505.03f, 146.32f},
                                    {536.48f, 135.38f},
                                    {575.88f, 133.35f},
                                    {606.84f, 134.32f},
                                    {642.35f, 134.81f},
                                    {685.31f, 138.38f}},
                                   {{670.72f, 171.77f}, {584.96f, 162.29f}, {600.36f, 169.26f}}, kChips,
                                   Rect(505.03f, 131.32f, 696.18f - 505.03f, 184.26f - 131.32f));
    v.dropRearm = 1.5f;
    v.releaseRearm = 1.5f;
    v.shrinkStart = 1;
    v.shrinkStep = 0.3f;
    v.handleHintAt = Vec2(256, 250);
    v.firstPromptLength = 3.16f;
    return v;
}

void PelletsMaking1::BuildLevel() {
    _shredder.build(this, ShredderValues());
    _shredder.buildArrow(AddDimOverlay());

    FactIntro::Values intro;
    intro.facts = {
        {"Collect the Green/Horticulture waste from sorting.", 25, {30, 20}, 0.5f, 2},
        {kSecondFact, 25, {30, 10}, 2.9f, 8},
        {kSecondFact, 25, {30, 10}, 11.3f, 6},
    };
    intro.skipRest = DesignPos(970, 694);
    intro.skipExitX = 1800;
    AddFactIntro(intro);
}

// The shredder is built before the facts are shown but started only here, once they are over.
void PelletsMaking1::AfterIntro() { _shredder.Start(); }

void PelletsMaking1::TouchBegan(Touch*) { _shredder.PickUp(touchPoint()); }

void PelletsMaking1::TouchMoved(Touch*) { _shredder.Drag(touchPoint()); }

// MoveToNext goes along as a callback, so the shredder decides when the scene is left.
void PelletsMaking1::TouchEnded(Touch*) {
    _shredder.TouchEnded(touchPoint(), [this] { MoveToNext(); });
}

void PelletsMaking1::MoveToNext() {
    // This scene takes no more touches; the dryer has them from its first frame.
    setTouchOff();
    // If no scene comes back, this one stays on and the log gets a warning.
    if (Scene* dryer = PelletsMaking2::createScene())
        Director::getInstance()->replaceScene(dryer);
    else
        logWarning("PelletsMaking1: no dryer scene to go on to");
}
