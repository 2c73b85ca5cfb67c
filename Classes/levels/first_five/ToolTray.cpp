/*
 * Runs a tray of tools through waiting, armed, held and finished. arm() makes a thumbnail
 * pickable, pick() swaps it for its tool, and release(), finish() or handOver() flies the tool
 * home and clears _held. The thumbnails' opacity and _held carry the state between calls, so
 * build() must come first.
 */
#include "Classes/levels/first_five/ToolTray.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/ThumbPulse.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void ToolTray::build(Sprite* panel, std::vector<ToolThumb> tools, const Values& values) {
    _panel = panel;
    _tools = std::move(tools);
    _values = values;
    _held = 0;
    for (ToolThumb& t : _tools) {
        t.thumb->setOpacity(Opacity::kWaiting);
        t.tool->setScale(0);
        t.tool->setPosition(t.home);
    }
}

const ToolThumb& ToolTray::tool(int n) const {
    static const ToolThumb kNone;
    // An out-of-range number gives null sprites, so check the number before using them.
    return n >= 1 && n <= count() ? _tools[static_cast<size_t>(n - 1)] : kNone;
}

void ToolTray::arm(int n) { arm(n, _values.armDelay, _values.armFade); }

void ToolTray::arm(int n, float delay, float fade, bool shrinkFirst) {
    if (n < 1 || n > count()) return;
    Sprite* thumb = tool(n).thumb;
    // Full scale comes before the armed opacity, so the thumbnail has a box to touch once it reads
    // armed. The endless pulse has to stand last, as nothing after it would run.
    thumb->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, FitX(), FitY()),
                                      FadeTo::create(fade, Opacity::kMark.armed),
                                      ThumbPulse::create(_values.pulseRest, shrinkFirst)));
}

// With no rule set, nothing can be picked.
bool ToolTray::pickable(const ToolThumb& t) const { return _values.pick && _values.pick(t.thumb); }

int ToolTray::pick(Vec2 touch) {
    if (_held != 0) return 0;
    for (int n = 1; n <= count(); ++n) {
        const ToolThumb& t = tool(n);
        if (!t.thumb->getBoundingBox().containsPoint(touch) || !pickable(t)) continue;
        Effects::play("tap.mp3");
        // Ends the pulse, which would otherwise scale the hidden thumbnail up again.
        t.thumb->stopAllActions();
        t.thumb->setScale(0);
        // A flight home still under way must not shrink the tool in hand.
        t.tool->stopAllActions();
        t.tool->setScale(_values.workingScale.x, _values.workingScale.y);
        if (_values.workingZ && t.tool->getParent()) t.tool->getParent()->reorderChild(t.tool, *_values.workingZ);
        _held = n;
        return n;
    }
    return 0;
}

void ToolTray::hold(Vec2 touch, Vec2 offset) {
    if (_held != 0) tool(_held).tool->setPosition(touch + offset);
}

void ToolTray::release() {
    if (_held == 0) return;
    const ToolThumb& t = tool(_held);
    const float r = _values.returnSeconds;
    t.tool->runAction(Sequence::create(MoveTo::create(r, t.home), ScaleTo::create(0, 0)));
    // The thumbnail comes back at the moment the tool lands on it.
    t.thumb->runAction(Sequence::create(MoveTo::create(r, t.home), ScaleTo::create(0, FitX(), FitY()),
                                        FadeTo::create(0, Opacity::kMark.armed),
                                        ThumbPulse::create(_values.pulseRest)));
    _held = 0;
}

int ToolTray::finish(float backSeconds, std::optional<float> greySeconds, bool armNext) {
    if (_held == 0) return 0;
    const ToolThumb& t = tool(_held);
    t.tool->setOpacity(Opacity::kMark.used);
    sendHome(t, backSeconds, greySeconds.value_or(backSeconds));
    // Worked out before _held is cleared: of three tools, finishing 2 gives 3 and finishing 3
    // gives 0. The number is returned even when armNext is false.
    const int next = _held < count() ? _held + 1 : 0;
    _held = 0;
    if (next && armNext) arm(next);
    return next;
}

void ToolTray::handOver(int next, float backSeconds, float delay) {
    if (_held == 0) return;
    sendHome(tool(_held), backSeconds, delay);
    _held = 0;
    // The same delay times the greying of the old thumbnail and the arming of the next.
    if (next) arm(next, delay, 0);
}

void ToolTray::sendHome(const ToolThumb& t, float backSeconds, float greySeconds) {
    t.tool->runAction(Sequence::create(MoveTo::create(backSeconds, t.home), ScaleTo::create(0, 0)));
    // The move again only passes the time; the thumbnail then returns at full size but waiting, so
    // the default rule refuses it until it is armed.
    t.thumb->runAction(Sequence::create(MoveTo::create(greySeconds, t.home), FadeTo::create(0, Opacity::kWaiting),
                                        ScaleTo::create(0, FitX(), FitY())));
}
