/*
 * Runs a level's row of tools, each of which goes from waiting to current to gone. add() or
 * share() puts the rows in, group() gives a row its rub targets, comeIn() opens its turn and
 * leave() ends it. In between, a touch goes through pick(), hold() and release(), linked by the
 * mode that pick() returns. Nothing here moves the row on by itself: the caller asks next() and
 * calls comeIn().
 */
#include "Classes/levels/places/ToolSlideIn.h"

#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "Classes/levels/first_five/TouchProbe.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
void reorder(Sprite* sprite, std::optional<int> z) {
    // An empty z leaves the drawing order as it is, which is how a row without pickedZ or
    // releasedZ behaves.
    if (z && sprite->getParent()) sprite->getParent()->reorderChild(sprite, *z);
}
}  // namespace

ToolSlideIn::Tool ToolSlideIn::row(int mode, std::string picture, Vec2 waiting, Vec2 rest, Vec2 toolOffset,
                                   Vec2 probeOffset, Move arrive) {
    Tool t;
    t.mode = mode;
    t.picture = std::move(picture);
    t.waiting = waiting;
    t.rest = rest;
    t.arrive = arrive;
    t.toolOffset = toolOffset;
    t.probeOffset = probeOffset;
    return t;
}

ParticleSystem* ToolSlideIn::carried(Node* tool, const std::string& plist, Vec2 fromCentre) {
    ParticleSystem* effect = ParticleSystem::create(plist);
    const Size size = tool->getContentSize();
    // Children are placed from the tool's lower left corner, so half the size gives the centre: a
    // 100 by 60 tool with an offset of (10, 0) puts the effect at (60, 30).
    effect->setPosition(Vec2{size.width / 2, size.height / 2} + fromCentre);
    effect->setVisible(false);
    tool->addChild(effect);
    return effect;
}

Sprite* ToolSlideIn::add(Node* parent, const Tool& tool, int z) {
    Sprite* sprite = Sprite::create(tool.picture);
    sprite->setPosition(tool.waiting);
    parent->addChild(sprite, z);
    Entry& e = _tools.emplace_back();
    e.values = tool;
    e.sprite = sprite;
    return sprite;
}

Sprite* ToolSlideIn::share(const Tool& tool, int sharedMode) {
    Sprite* sprite = this->sprite(sharedMode);
    // An unknown sharedMode adds no row, so the order stays as it was.
    if (!sprite) return nullptr;
    Entry& e = _tools.emplace_back();
    e.values = tool;
    e.sprite = sprite;
    return sprite;
}

RubClean* ToolSlideIn::group(int mode, std::vector<RubClean::Target> targets, Node* flagSprite) {
    Entry* e = entry(mode);
    if (!e) return nullptr;
    // The flag sprite goes into a copy, so the row's own values stay as the level gave them.
    RubClean::Values values = e->values.rub;
    values.flagSprite = flagSprite;
    e->rub.build(std::move(targets), values);
    e->grouped = true;
    return &e->rub;
}

void ToolSlideIn::moveTo(Sprite* sprite, Vec2 to, const Move& move) {
    // With no delay and no duration the position is set directly, so it already holds when the
    // call returns.
    if (move.seconds <= 0 && move.delay <= 0) {
        sprite->setPosition(to);
        return;
    }
    FiniteTimeAction* there =
        move.seconds > 0 ? static_cast<FiniteTimeAction*>(MoveTo::create(move.seconds, to)) : Place::create(to);
    sprite->runAction(move.delay > 0 ? Sequence::create(DelayTime::create(move.delay), there) : there);
}

void ToolSlideIn::comeIn(int mode) {
    Entry* e = entry(mode);
    // A second call for the same tool does nothing, which keeps a second pulse from being started
    // on it.
    if (!e || e->stage != Stage::Waiting) return;
    e->stage = Stage::Current;
    moveTo(e->sprite, e->values.rest, e->values.arrive);
    if (e->values.pulses) e->sprite->runAction(ScalePulse::create({0.9f, 0.9f}, {1, 1}));
}

int ToolSlideIn::pick(Vec2 touch) {
    for (Entry& e : _tools) {
        if (e.stage != Stage::Current || !e.sprite->getBoundingBox().containsPoint(touch)) continue;
        // A refused tool is passed over and the search goes on; with no answers function set, the
        // stage and the touch alone decide.
        if (answers && !answers(e.values.mode)) continue;
        Effects::play("tap.mp3");
        if (e.values.stopOnPick) e.sprite->stopAllActions();
        if (e.grouped) e.rub.showMarkers(false);
        reorder(e.sprite, e.values.pickedZ);
        return e.values.mode;
    }
    return 0;
}

void ToolSlideIn::hold(int mode, Vec2 touch, TouchProbe& probe) {
    Entry* e = entry(mode);
    if (!e) return;
    e->sprite->setPosition(touch + e->values.toolOffset);
    probe.follow(touch, e->values.probeOffset);
}

void ToolSlideIn::release(int mode) {
    Entry* e = entry(mode);
    if (!e) return;
    if (e->grouped) e->rub.letGo(e->values.hidesMarkersOnRelease);
    reorder(e->sprite, e->values.releasedZ);
    e->sprite->setPosition(e->values.letGoAt.value_or(e->values.rest));
}

void ToolSlideIn::leave(int mode) {
    Entry* e = entry(mode);
    if (!e || e->stage == Stage::Gone) return;
    // The stage changes before the move starts, so pick() refuses the tool during the whole way
    // out.
    e->stage = Stage::Gone;
    moveTo(e->sprite, e->values.leavesTo, e->values.leave);
}

ToolSlideIn::Entry* ToolSlideIn::entry(int mode) {
    for (Entry& e : _tools) {
        // The first match wins: a second row with the same mode could never be reached by mode.
        if (e.values.mode == mode) return &e;
    }
    return nullptr;
}

const ToolSlideIn::Entry* ToolSlideIn::entry(int mode) const { return const_cast<ToolSlideIn*>(this)->entry(mode); }

const ToolSlideIn::Tool* ToolSlideIn::tool(int mode) const {
    const Entry* e = entry(mode);
    return e ? &e->values : nullptr;
}

Sprite* ToolSlideIn::sprite(int mode) const {
    const Entry* e = entry(mode);
    return e ? e->sprite : nullptr;
}

RubClean* ToolSlideIn::rub(int mode) {
    Entry* e = entry(mode);
    return e && e->grouped ? &e->rub : nullptr;
}

const RubClean* ToolSlideIn::rub(int mode) const { return const_cast<ToolSlideIn*>(this)->rub(mode); }

ToolSlideIn::Stage ToolSlideIn::stage(int mode) const {
    const Entry* e = entry(mode);
    return e ? e->stage : Stage::Gone;
}

bool ToolSlideIn::hasGroup(int mode) const { return rub(mode) != nullptr; }

int ToolSlideIn::first() const { return _tools.empty() ? 0 : _tools.front().values.mode; }

int ToolSlideIn::next(int mode) const {
    // Adding 1 to i, not taking 1 from the unsigned size, keeps an empty row from wrapping round.
    // With modes 3, 5 and 7, next(5) gives 7 and next(7) gives 0.
    for (size_t i = 0; i + 1 < _tools.size(); ++i) {
        if (_tools[i].values.mode == mode) return _tools[i + 1].values.mode;
    }
    return 0;
}

int ToolSlideIn::current() const {
    for (const Entry& e : _tools) {
        if (e.stage == Stage::Current) return e.values.mode;
    }
    return 0;
}
