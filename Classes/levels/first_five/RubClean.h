#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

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
    };

    struct Target {
        engine::Sprite* dirt = nullptr;
        DropMarker* marker = nullptr;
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

    void startSound();
    void stopSound();
    unsigned soundId() const { return _soundId; }
    bool isSoundPlaying() const { return _soundPlaying; }

    // At pick-up: rings only over what is still dirty. At release: all off.
    void showMarkers();
    void hideMarkers();

    int cleanedCount() const { return _cleaned; }
    int targetCount() const { return static_cast<int>(_targets.size()); }

    // 8-bit steps, wrapping at 256; the fill form of the air level counts up
    // the same way.
    static uint8_t stepDown(uint8_t opacity, int step);
    static uint8_t stepUp(uint8_t opacity, int step);

private:
    bool rubbable(const Target& t, const engine::Rect& tool) const;
    void clean(engine::Sprite* dirt);

    std::vector<Target> _targets;
    Values _values;
    int _cleaned = 0;
    unsigned _soundId = 0;
    bool _soundPlaying = false;
};
