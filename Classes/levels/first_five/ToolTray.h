#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/ThumbPick.h"
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

// One tool of a tray: its thumbnail on the panel and the tool as held.
struct ToolThumb {
    engine::Sprite* thumb = nullptr;
    engine::Sprite* tool = nullptr;
    // Where the thumbnail rests and the tool flies back to.
    engine::Vec2 home;
};

// Tools offered one after another as thumbnails on a side panel. A
// thumbnail's opacity is its state: Opacity::kWaiting while waiting or
// finished, armed (Opacity::kMark) while active and pulsing. Picking the
// active one hides it and puts its tool under the finger; letting go early
// sends the tool back, and finishing it greys the thumbnail and arms the
// next. Tools are numbered from 1; 0 is none.
class ToolTray {
public:
    struct Values {
        engine::Vec2 pulseRest;
        // When the thumbnail under the finger may be taken; as a rule, while
        // it reads armed.
        ThumbPick::Test pick = ThumbPick::reads(Opacity::kMark.armed);
        engine::Vec2 workingScale;
        // Only the classroom lifts the held tool; the others build it high.
        std::optional<int> workingZ;
        float returnSeconds = 0.1f;
        float armDelay = 0.2f;
        float armFade = 0;
    };

    // The level builds and places the sprites; the tray starts them as
    // waiting thumbnails and tools not yet in hand.
    void build(engine::Sprite* panel, std::vector<ToolThumb> tools, const Values& values);

    void arm(int n);
    void arm(int n, float delay, float fade, bool shrinkFirst = false);
    // The tool picked at the touch, or 0. Plays the tap; the level shows the
    // tool's markers and does the tool's own start-up.
    int pick(engine::Vec2 touch);
    void hold(engine::Vec2 touch, engine::Vec2 offset = {});
    void release();
    // The held tool is done: it flies home in `backSeconds` and its
    // thumbnail greys after `greySeconds` (the same unless given). Arms and
    // returns the next tool, 0 after the last; a level whose next tool waits
    // for a chore of its own (the road's heap) arms it later itself.
    int finish(float backSeconds, std::optional<float> greySeconds = {}, bool armNext = true);
    // The held tool is done and the tray's order does not say what comes
    // next (the air level takes its tools up again and again): it flies home
    // in `backSeconds`, and after `delay` its thumbnail greys and tool `next`
    // (0 for none) is armed.
    void handOver(int next, float backSeconds, float delay);
    // The held tool was used up where it is (a load tipped out, a can
    // poured): the hand is free, and the level sends the tool on itself.
    void forget() { _held = 0; }

    int held() const { return _held; }
    int count() const { return static_cast<int>(_tools.size()); }
    // Tools 1 to count(); any other number gives an empty one.
    const ToolThumb& tool(int n) const;
    engine::Sprite* panel() const { return _panel; }

private:
    bool pickable(const ToolThumb& t) const;
    void sendHome(const ToolThumb& t, float backSeconds, float greySeconds);

    engine::Sprite* _panel = nullptr;
    std::vector<ToolThumb> _tools;
    Values _values;
    int _held = 0;
};
