#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The opening of a level's first scene: the screen dims, the boy talks at the
// bottom left while his facts fade in and out in a speech cloud, and a skip
// button rolls in at the top right. The end of the last fact, or a tap on
// skip, hands over to the level exactly once.
class FactIntro {
public:
    struct Fact {
        std::string text;
        float fontSize = 25;
        engine::Vec2 offset;  // from the cloud's centre, in the cloud's units
        float showAt = 0;     // seconds from the scene's start to the fade-in
        float showFor = 0;    // seconds between the end of the fade-in and the fade-out
    };

    // Levels 1 to 8 take the skip tap when the touch ends, after the touch
    // log; the public places take it first thing when the touch begins.
    enum class SkipOn { TouchEnded, TouchBegan };

    // What differs from one intro to the next; the defaults are those most
    // levels share.
    struct Values {
        std::vector<Fact> facts;  // one to three
        // Between the last fade-out and the hand-over; 0 hands over at once.
        float endDelay = 0.2f;
        // The classroom's button rests at a plain 0.8, the road's bounces
        // between plain 0.6 and 1; the others follow the window's fit.
        bool fittedSkipScale = true;
        bool fittedSkipBounce = true;
        engine::Vec2 skipRest{984, 726};  // raw
        float skipExitX = 1200;           // design units, beyond the right edge
        // The river keeps a trace of dimming for its own chores to lift.
        uint8_t overlayEnd = 0;
        SkipOn skipOn = SkipOn::TouchEnded;
        // The public places' skip leaves the last fact's own call in place,
        // so their hand-over comes a second time when that fact ends; what
        // it starts then ends where the first one left the screen.
        bool skipLeavesLastCall = false;
    };

    // Two facts on the timeline the two-fact intros share: the first (size
    // 25) from 0.5 s for 4.9 s, the second (size 20) from 5.8 s for 11.3 s,
    // handing over as it fades out, at 17.5 s.
    static Values TwoFacts(const std::string& first, const std::string& second);

    static constexpr int kZ = 50;

    // The full-screen dimmer, on its own: a scene may need it under a node of
    // its own before the rest of the intro, or without an intro at all.
    static engine::Sprite* AddDimOverlay(engine::Node* layer);

    // Adds the boy, the cloud with its facts and the skip button to `layer`
    // (after `overlay`, which it takes over) and sets them going; `onEnd` is
    // the level's hand-over. Nothing moves until the scene runs.
    FactIntro(engine::Node* layer, engine::Sprite* overlay, const Values& values, std::function<void()> onEnd);
    FactIntro(const FactIntro&) = delete;
    FactIntro& operator=(const FactIntro&) = delete;

    // A tap at `point` (layer space) on the resting skip button: cancels the
    // last fact's hand-over (unless the values leave it) and bounces the
    // button, which hands over 0.4 s later. Returns whether the tap counted.
    bool Skip(const engine::Vec2& point);
    // Sends the intro away: cloud, boy, dimmer and button. The level's
    // hand-over calls it, once.
    void Clear();

    SkipOn skipOn() const { return _values.skipOn; }
    bool handedOver() const { return _handedOver; }

    engine::Sprite* DimOverlay() const { return _overlay; }
    engine::SkeletonAnimation* IntroBoy() const { return _boy; }
    engine::Sprite* FactCloud() const { return _cloud; }
    engine::Sprite* SkipButton() const { return _skip; }
    // The i-th fact (from 0), or null.
    engine::Label* FactLabel(size_t i) const { return i < _labels.size() ? _labels[i] : nullptr; }

private:
    void handOver();
    float skipBounceScale(float plain) const;

    Values _values;
    std::function<void()> _onEnd;
    bool _handedOver = false;
    engine::Sprite* _overlay = nullptr;
    engine::SkeletonAnimation* _boy = nullptr;
    engine::Sprite* _cloud = nullptr;
    engine::Sprite* _skip = nullptr;
    std::vector<engine::Label*> _labels;
};
