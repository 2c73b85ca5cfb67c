#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/levels/first_five/RubClean.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class TouchProbe;

// Tools offered one at a time without a tray, as the public places offer
// them: each waits off the left edge, comes to its rest point when its turn
// comes and pulses there, is put back there at once when let go, and leaves
// for good when its group is clean. The row keeps the tools in the order of
// use, which is also the order a touch tests them in; only the tool whose
// turn it is answers, so one that is leaving cannot be caught on its way
// out and parked where the next one rests.
class ToolSlideIn {
public:
    // After `delay`, a move of `seconds` to the point; 0 seconds puts the
    // tool there at once.
    struct Move {
        float delay = 0;
        float seconds = 0.2f;
    };

    // A StepBurst's look: scaled by FitMean or drawn at its own size, at z.
    struct Burst {
        bool fitted = true;
        int z = 80;
    };

    // What the end of a tool's group leads to.
    enum class After {
        NextTool,  // the next tool of the row comes in
        Finish,    // LevelFinish
        Level,     // the level's own next chore (its GroupDone)
    };

    // One row of a level's per-tool table; every field has its default,
    // so a row may name only what it sets.
    struct Tool {
        int mode = 0;  // the scene's mode while the tool is held
        std::string picture{};
        engine::Vec2 waiting{};  // off the left edge, raw
        engine::Vec2 rest{};
        // Where it is put back when let go, where that is not its rest.
        std::optional<engine::Vec2> letGoAt{};
        Move arrive{};
        bool pulses = true;
        // Picking it stops its actions, which ends the wait pulse for good.
        bool stopOnPick = true;
        std::optional<int> pickedZ{};
        // Where a level lowers the tool again when it is let go.
        std::optional<int> releasedZ{};
        engine::Vec2 toolOffset{};   // from the touch, where the tool is held
        engine::Vec2 probeOffset{};  // from the touch, where the probe works
        // The rub of its group: step, threshold, loop, whether the loop
        // needs dirt and the flag's tag; the targets and the flag sprite
        // come with group(). A tool without a group works by the level's
        // own rule.
        RubClean::Values rub{};
        // A tool whose rings stay up when it is let go (the finger's next
        // stroke still has to find them).
        bool hidesMarkersOnRelease = true;
        std::optional<Burst> targetBurst{};
        std::optional<Burst> centreBurst{};
        engine::Vec2 leavesTo{};
        Move leave{};
        After after = After::NextTool;
    };

    // A row from the columns every place's table has: the mode and the
    // picture, where the tool waits and rests, where it is held and where it
    // works from the touch, and how it comes in; a level sets the rest.
    static Tool row(int mode, std::string picture, engine::Vec2 waiting, engine::Vec2 rest, engine::Vec2 toolOffset,
                    engine::Vec2 probeOffset, Move arrive);
    // The same, coming in by the default move.
    static Tool row(int mode, std::string picture, engine::Vec2 waiting, engine::Vec2 rest, engine::Vec2 toolOffset,
                    engine::Vec2 probeOffset) {
        return row(mode, std::move(picture), waiting, rest, toolOffset, probeOffset, Move{});
    }

    enum class Stage { Waiting, Current, Gone };

    // What a tool carries and shows while it works: a particle effect of
    // `plist`, hidden, at a point from the tool's centre in its own space.
    static engine::ParticleSystem* carried(engine::Node* tool, const std::string& plist, engine::Vec2 fromCentre);

    // Makes the tool's sprite at its waiting point, unfitted (its pulse
    // scales are absolute), and adds it to the row after the others.
    engine::Sprite* add(engine::Node* parent, const Tool& tool, int z = 0);
    // One tool serving several chores: a further row, after the others, on
    // the sprite of the row of `sharedMode`; each row has its own turn.
    engine::Sprite* share(const Tool& tool, int sharedMode);
    // The tool's group: its targets with their markers, in order, and the
    // sprite whose tag is its rub flag.
    RubClean* group(int mode, std::vector<RubClean::Target> targets, engine::Node* flagSprite);

    // Where a level's tools carry a state of their own (an opacity mark, a
    // tag), whether the tool whose turn it is may be taken now.
    std::function<bool(int mode)> answers;

    // Its turn: to the rest point by its arrive move, pulsing from now on
    // where it pulses.
    void comeIn(int mode);
    // The tool whose turn it is, when the touch is on it: taken (the tap,
    // its actions stopped where it stops them, every marker of its group
    // shown, raised where it rises). Its mode, or 0.
    int pick(engine::Vec2 touch);
    // The held tool and the probe follow the finger at their offsets.
    void hold(int mode, engine::Vec2 touch, TouchProbe& probe);
    // Let go: flag down, loop stopped, markers hidden (where it hides them),
    // lowered where it is lowered, back at rest at once.
    void release(int mode);
    // Its group is done: off by its leave move, for good.
    void leave(int mode);

    const Tool* tool(int mode) const;
    engine::Sprite* sprite(int mode) const;
    RubClean* rub(int mode);
    const RubClean* rub(int mode) const;
    Stage stage(int mode) const;
    bool hasGroup(int mode) const;
    // The first tool of the row, the one after `mode`; 0 for none.
    int first() const;
    int next(int mode) const;
    // The tool whose turn it is; 0 before the first and after the last.
    int current() const;

private:
    struct Entry {
        Tool values;
        engine::Sprite* sprite = nullptr;
        RubClean rub;
        bool grouped = false;
        Stage stage = Stage::Waiting;
    };
    Entry* entry(int mode);
    const Entry* entry(int mode) const;
    static void moveTo(engine::Sprite* sprite, engine::Vec2 to, const Move& move);

    // A deque, so that the groups handed out stay where they are as tools
    // are added.
    std::deque<Entry> _tools;
};
