#pragma once
#include <string>
#include <vector>

#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/RubClean.h"
#include "Classes/levels/first_five/TouchProbe.h"
#include "Classes/levels/places/PlaceLitter.h"
#include "Classes/levels/places/ToolSlideIn.h"

// The shape the public places share: one scene whose litter and tools are
// live from the moment it is built, the intro running over them. One
// number, the mode, says what the finger holds: a touch that begins sets
// it (the skip button first, then the litter, then the current tool, then
// whatever the level adds), and the moves and the end of the touch act on
// it. A cancelled touch ends the same way, so nothing stays held and no
// rub loop plays on. Binning the last litter item calls the first tool in;
// each tool rubs its own group clean and leaves, and the next one comes,
// until the last group's end finishes the level: no flag, the panel open.
//
// A level gives its values and builds its nodes in its own order in
// BuildLevel: AddPlaceIntro, AddDemoHand, Litter().build, Tools().add and
// SetGroup, Probe().build. Its hooks carry what only it does.
class PlaceScene : public LevelScene {
public:
    static constexpr int kNothingHeld = 0;
    static constexpr int kLitterHeld = 1;

    int mode() const { return _mode; }
    int heldItem() const { return _litter.held(); }
    engine::Vec2 itemHome() const { return _litter.home(); }
    int binnedCount() const { return _litter.binned(); }
    // Targets of the current tool's group finished so far.
    int cleanedCount() const;

    const PlaceLitter& litter() const { return _litter; }
    const ToolSlideIn& tools() const { return _tools; }
    // The sprite of the tool of `mode`, null for none.
    engine::Sprite* tool(int mode) const { return _tools.sprite(mode); }
    const TouchProbe& probe() const { return _probe; }
    engine::Sprite* demoHand() const { return _demoHand.sprite(); }

protected:
    explicit PlaceScene(int mapLevel);

    // The two-fact intro of the public places: taken as a touch begins,
    // and its skip leaves the last fact's own call in place.
    FactIntro* AddPlaceIntro(const std::string& first, const std::string& second);
    // See HintHand::demo; the first litter pick stops it for good.
    void AddDemoHand(int z, engine::Vec2 at, engine::Vec2 bin, engine::Vec2 start, float firstWait = 0);
    // A tool's group, with the tool's target bursts.
    RubClean* SetGroup(int mode, std::vector<RubClean::Target> targets, engine::Node* flagSprite);

    PlaceLitter& Litter() { return _litter; }
    ToolSlideIn& Tools() { return _tools; }
    TouchProbe& Probe() { return _probe; }
    HintHand& DemoHand() { return _demoHand; }

    // The numbered pictures `pattern` 1 to N at their points, z 0, into a
    // one-based table.
    template <class Sprites, size_t N>
    void AddNumbered(Sprites& sprites, const char* pattern, const engine::Vec2 (&at)[N]) {
        for (int n = 1; n <= static_cast<int>(N); ++n)
            sprites[n] = Pictures::add(this, Pictures::numbered(pattern, n), at[n - 1], 0);
    }
    // A group's targets in table order, each with its ring.
    template <class Sprites, class Markers>
    static std::vector<RubClean::Target> TargetsOf(Sprites& sprites, Markers& markers) {
        std::vector<RubClean::Target> targets;
        for (int n = 1; n <= sprites.count(); ++n) targets.push_back({sprites[n], &markers[n]});
        return targets;
    }

    void setMode(int mode) { _mode = mode; }
    // The end of a tool's chore: the centre burst where it has one, nothing
    // held, the tool off for good, and the next tool, the finish or the
    // level's GroupDone. A group's last rub calls it; a level whose tool
    // works by its own rule calls it when that chore is done.
    void FinishGroup(int mode);

    // The level's share. LitterDropped: item n has just gone into the bin
    // (the count includes it). LitterBinned: within the last drop, after
    // LitterDropped, the first tool already on its way. ToolPicked and ToolReleased: a tool's
    // extras. GroupDone: after the kit's end of a group. MoveOwn: a move
    // in a mode the kit does not rub (a tool without a group, after the
    // tool and the probe followed the finger, or a mode of the level's
    // own). ToolMoved: a move of a tool that rubs its group, after the
    // tool and the probe followed the finger, before the rub (what the
    // tool carries, shown while it works). PickOwn: after the kit's picks,
    // on every touch that begins.
    // ReleaseOwn: the end of a touch in any mode that is neither litter nor
    // a tool (0 included); the mode is 0 afterwards.
    virtual void LitterDropped(int) {}
    virtual void LitterBinned() {}
    virtual void ToolPicked(int) {}
    virtual void ToolReleased(int) {}
    virtual void GroupDone(int) {}
    virtual void MoveOwn(int) {}
    virtual void ToolMoved(int) {}
    virtual void PickOwn() {}
    virtual void ReleaseOwn(int) {}

private:
    void TouchBegan(engine::Touch*) final;
    void TouchMoved(engine::Touch*) final;
    void TouchEnded(engine::Touch*) final;
    void moveLitter();
    void moveTool();
    engine::ParticleSystem* burst(engine::Vec2 at, const ToolSlideIn::Burst& look);

    int _mode = kNothingHeld;
    PlaceLitter _litter;
    ToolSlideIn _tools;
    TouchProbe _probe;
    HintHand _demoHand;
};
