/*
 * Routes each touch to the litter, the current tool or the level's own hooks, according to the one
 * mode number. TouchBegan sets the mode, TouchMoved acts on it and TouchEnded clears it. The last
 * binned item calls in the first tool, and a group rubbed clean goes through FinishGroup, which
 * brings the next tool or finishes the level.
 */
#include "Classes/levels/places/PlaceScene.h"

#include "Classes/Fit.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

PlaceScene::PlaceScene(int mapLevel)
    : LevelScene(Frame{.voiceSet = 0, .mapLevel = mapLevel, .writesFlag = false, .logsTouchEnds = true}) {}

int PlaceScene::cleanedCount() const {
    const RubClean* rub = _tools.rub(_tools.current());
    return rub ? rub->cleanedCount() : 0;
}

FactIntro* PlaceScene::AddPlaceIntro(const std::string& first, const std::string& second) {
    FactIntro::Values values = FactIntro::TwoFacts(first, second);
    values.skipOn = FactIntro::SkipOn::TouchBegan;
    values.skipLeavesLastCall = true;
    return AddFactIntro(values);
}

void PlaceScene::AddDemoHand(int z, Vec2 at, Vec2 bin, Vec2 start, float firstWait) {
    _demoHand.demo(this, z, at, bin, start, firstWait);
}

RubClean* PlaceScene::SetGroup(int mode, std::vector<RubClean::Target> targets, Node* flagSprite) {
    RubClean* rub = _tools.group(mode, std::move(targets), flagSprite);
    const ToolSlideIn::Tool* tool = _tools.tool(mode);
    // The burst is read from the tool's row here, so a tool added after its group would get none.
    if (rub && tool && tool->targetBurst) {
        const ToolSlideIn::Burst look = *tool->targetBurst;
        rub->onCleaned = [this, look](Sprite* target) { burst(target->getPosition(), look); };
    }
    return rub;
}

ParticleSystem* PlaceScene::burst(Vec2 at, const ToolSlideIn::Burst& look) {
    return StepBurst(at, this, look.z, look.fitted ? FitMean() : 1.0f);
}

void PlaceScene::FinishGroup(int mode) {
    const ToolSlideIn::Tool* tool = _tools.tool(mode);
    if (!tool) return;
    if (tool->centreBurst) burst(WindowCentre(), *tool->centreBurst);
    // Clearing the mode makes further moves of the same touch do nothing; the parameter is a copy,
    // so the steps below still know the tool.
    _mode = kNothingHeld;
    _tools.leave(mode);
    switch (tool->after) {
        // In the hospital, the end of mode 2 brings in mode 3, while mode 6 has After::Finish and
        // ends the level.
        case ToolSlideIn::After::NextTool: _tools.comeIn(_tools.next(mode)); break;
        case ToolSlideIn::After::Finish: LevelFinish(); break;
        case ToolSlideIn::After::Level: break;
    }
    GroupDone(mode);
}

void PlaceScene::TouchBegan(Touch*) {
    if (_litter.pick(touchPoint())) _mode = kLitterHeld;
    if (const int tool = _tools.pick(touchPoint())) {
        _mode = tool;
        ToolPicked(tool);
    }
    PickOwn();
}

void PlaceScene::TouchMoved(Touch*) {
    if (_mode == kNothingHeld) return;
    if (_mode == kLitterHeld) {
        moveLitter();
    } else if (_tools.tool(_mode)) {
        moveTool();
    } else {
        MoveOwn(_mode);
    }
}

void PlaceScene::moveLitter() {
    // Saved first, because a successful drag resets the held number to 0.
    const int item = _litter.held();
    if (!_litter.drag(touchPoint())) return;
    _mode = kNothingHeld;
    LitterDropped(item);
    if (_litter.binned() != _litter.count()) return;
    _tools.comeIn(_tools.first());
    LitterBinned();
}

void PlaceScene::moveTool() {
    // Moves the probe before the rub below, so its box is tested at the finger's new place.
    _tools.hold(_mode, touchPoint(), _probe);
    RubClean* rub = _tools.rub(_mode);
    if (!rub) {
        MoveOwn(_mode);
        return;
    }
    ToolMoved(_mode);
    if (rub->rubEach(_probe.box())) FinishGroup(_mode);
}

void PlaceScene::TouchEnded(Touch*) {
    const int mode = _mode;
    // Cleared before the hooks run, so they get the old mode only as their argument. After a
    // binned item or a finished group it is 0 already, and ReleaseOwn(0) is called.
    _mode = kNothingHeld;
    if (mode == kLitterHeld) {
        _litter.release();
    } else if (_tools.tool(mode)) {
        _tools.release(mode);
        ToolReleased(mode);
    } else {
        ReleaseOwn(mode);
    }
}
