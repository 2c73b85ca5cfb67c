#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class DropMarker;

// Cleaning by rubbing: every rub over a dirt sprite takes a fixed step off
// its opacity, in 8-bit arithmetic, and at the threshold the dirt is gone.
// A looping rub sound plays while the tool is on dirt that can still be
// rubbed. One RubClean per tool, with that tool's targets and values.
class RubClean {
public:
    struct Values {
        int step = 2;
        // Dirt this faint no longer takes a rub.
        int minimum = 1;
        int threshold = 25;
        std::string sound;
        // The hand vacuum hums from pick-up to release instead of on contact,
        // so a cleaned stain does not cut its sound.
        bool soundWhileHeld = false;

        // Rubbing target by target (rubEach), as the public places rub:
        // whether the loop starts only over dirt left, and where its flag
        // lives: while the loop plays, `flagSprite` carries tag `flagTag`
        // (without a flag sprite the loop itself is the flag).
        bool soundNeedsDirt = true;
        engine::Node* flagSprite = nullptr;
        int flagTag = 1;
        // A sound that plays once a contact instead of looping.
        bool soundLoops = true;
        // A tool whose one-shot sound belongs to its chore, not to a pick:
        // letting go neither cuts it nor lets the next contact play it again.
        bool letGoKeepsFlag = false;
    };

    struct Target {
        engine::Sprite* dirt = nullptr;
        DropMarker* marker = nullptr;
        // A second layer of the same dirt: it fades with each rub of the
        // target and goes with it.
        engine::Sprite* twin = nullptr;
    };

    static constexpr int kCleanedTag = 1;

    void build(std::vector<Target> targets, const Values& values);

    // What the level does for a cleaned target (its StepBurst) and once every
    // target of the tool is clean (finishing the tool).
    std::function<void(engine::Sprite*)> onCleaned;
    std::function<void()> onAllCleaned;

    // One move of the tool whose working box is `tool`: the rub sound follows
    // the contact, then the targets are rubbed in order.
    void move(const engine::Rect& tool);
    // The rubbing alone, for a tool that rubs every frame and runs its sound
    // from pick-up to release. Returns the target cleaned, or null.
    engine::Sprite* rub(const engine::Rect& tool);
    // The tool rests on at least one target that can still be rubbed.
    bool touchesDirt(const engine::Rect& tool) const;

    // The public places' rub, target by target in order: where the probe
    // meets a target with dirt left, its marker hides and it takes the step;
    // at the threshold it is finished (flag down, loop stopped, marker at
    // scale 0, opacity 0, onCleaned). Then, where the probe meets the target
    // (with dirt left, if the sound needs dirt) and the flag is down, the
    // loop starts. After the last target, once every target is finished,
    // the group ends: flag down, loop stopped, the count back to 0 and
    // onAllCleaned. Returns whether the group ended with this move.
    bool rubEach(const engine::Rect& probe);
    // Letting go of the tool of such a group: flag down, loop stopped
    // (unless the values keep the flag), every marker hidden unless the
    // level keeps them up.
    void letGo(bool hideRings = true);
    bool flagRaised() const;

    void startSound();
    void stopSound();
    unsigned soundId() const { return _soundId; }
    bool isSoundPlaying() const { return _soundPlaying; }

    // At pick-up: rings only over what is still dirty, or over every target
    // (a finished one's ring is at scale 0 and stays unseen). At release:
    // all off.
    void showMarkers(bool overDirtOnly = true);
    void hideMarkers();

    int cleanedCount() const { return _cleaned; }
    int targetCount() const { return static_cast<int>(_targets.size()); }
    const std::vector<Target>& targets() const { return _targets; }

    // 8-bit steps, wrapping at 256; the fill form of the air level counts up
    // the same way.
    static uint8_t stepDown(uint8_t opacity, int step);
    static uint8_t stepUp(uint8_t opacity, int step);

private:
    bool rubbable(const Target& t, const engine::Rect& tool) const;
    void clean(engine::Sprite* dirt);
    void raiseFlag();
    void lowerFlag();

    std::vector<Target> _targets;
    Values _values;
    int _cleaned = 0;
    unsigned _soundId = 0;
    bool _soundPlaying = false;
};
