/*
 * Fades dirt sprites while a tool's box overlaps them and keeps a rub sound in step with that
 * contact. Two separate paths share the target list, the cleaned count and the sound id: move()
 * with rub() finishes at most one target a call, while rubEach() walks the whole list and tracks
 * its sound by a flag. build() comes first, since both paths compare the count with the list it
 * stores.
 */
#include "Classes/levels/first_five/RubClean.h"

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/Effects.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void RubClean::build(std::vector<Target> targets, const Values& values) {
    _targets = std::move(targets);
    _values = values;
    _cleaned = 0;
    _soundId = 0;
    _soundPlaying = false;
}

// Adding 256 first keeps the sum positive, so a step past zero wraps: 26 less 2 gives 24, but 1
// less 2 gives 255, opaque again. A threshold of at least step - 1 finishes the dirt before that
// can happen.
uint8_t RubClean::stepDown(uint8_t opacity, int step) { return static_cast<uint8_t>((opacity + 256 - step) % 256); }

uint8_t RubClean::stepUp(uint8_t opacity, int step) { return static_cast<uint8_t>((opacity + step) % 256); }

bool RubClean::rubbable(const Target& t, const Rect& tool) const {
    return t.dirt->getOpacity() >= _values.minimum && tool.intersectsRect(t.dirt->getBoundingBox());
}

bool RubClean::touchesDirt(const Rect& tool) const {
    for (const Target& t : _targets) {
        if (rubbable(t, tool)) return true;
    }
    return false;
}

// Contact is judged before rubbing, because the rub may finish the dirt and stop the sound itself.
void RubClean::move(const Rect& tool) {
    if (!_values.soundWhileHeld) {
        if (touchesDirt(tool)) {
            startSound();
        } else {
            stopSound();
        }
    }
    rub(tool);
}

Sprite* RubClean::rub(const Rect& tool) {
    for (const Target& t : _targets) {
        if (!rubbable(t, tool)) continue;
        if (t.marker && t.marker->isShown()) t.marker->hide();
        const uint8_t o = stepDown(t.dirt->getOpacity(), _values.step);
        t.dirt->setOpacity(o);
        // The tag keeps a target from being counted twice. Returning here leaves later targets
        // unrubbed until the next call.
        if (o <= _values.threshold && t.dirt->getTag() != kCleanedTag) {
            clean(t.dirt);
            return t.dirt;
        }
    }
    return nullptr;
}

void RubClean::clean(Sprite* dirt) {
    if (!_values.soundWhileHeld) stopSound();
    dirt->setTag(kCleanedTag);
    dirt->setOpacity(0);
    ++_cleaned;
    if (onCleaned) onCleaned(dirt);
    if (_cleaned == targetCount() && onAllCleaned) onAllCleaned();
}

void RubClean::startSound() {
    // Without this guard each move would start another loop and overwrite the id needed to stop
    // the earlier one.
    if (_soundPlaying) return;
    _soundPlaying = true;
    _soundId = Effects::loop(_values.sound);
}

void RubClean::stopSound() {
    Effects::stop(_soundId);
    _soundPlaying = false;
}

void RubClean::showMarkers(bool overDirtOnly) {
    for (const Target& t : _targets) {
        if (!t.marker) continue;
        if (overDirtOnly) {
            t.marker->showOver(t.dirt);
        } else {
            t.marker->show();
        }
    }
}

bool RubClean::rubEach(const Rect& probe) {
    for (const Target& t : _targets) {
        const bool contact = probe.intersectsRect(t.dirt->getBoundingBox());
        if (contact && t.dirt->getOpacity() != 0) {
            if (t.marker) t.marker->hide();
            const uint8_t o = stepDown(t.dirt->getOpacity(), _values.step);
            t.dirt->setOpacity(o);
            if (t.twin) t.twin->setOpacity(stepDown(t.twin->getOpacity(), _values.step));
            if (o <= _values.threshold) {
                lowerFlag();
                // Scale 0 keeps the ring unseen even if showMarkers(false) shows it again.
                if (t.marker && t.marker->sprite()) t.marker->sprite()->setScale(0);
                t.dirt->setOpacity(0);
                if (t.twin) t.twin->setOpacity(0);
                ++_cleaned;
                if (onCleaned) onCleaned(t.dirt);
            }
        }
        // Opacity is read afresh, so dirt finished just above does not restart the sound when
        // soundNeedsDirt is set.
        if (contact && !flagRaised() && (!_values.soundNeedsDirt || t.dirt->getOpacity() != 0)) raiseFlag();
    }
    if (_targets.empty() || _cleaned != targetCount()) return false;
    lowerFlag();
    // With the count back at 0 and finished dirt at opacity 0, further moves do not end the group
    // again.
    _cleaned = 0;
    if (onAllCleaned) onAllCleaned();
    return true;
}

void RubClean::letGo(bool hideRings) {
    if (!_values.letGoKeepsFlag) lowerFlag();
    if (hideRings) hideMarkers();
}

bool RubClean::flagRaised() const {
    // With a flag sprite its tag alone decides, so retagging that sprite elsewhere changes the
    // answer while _soundPlaying stays as it was.
    if (!_values.flagSprite) return _soundPlaying;
    return _values.flagSprite->getTag() == _values.flagTag;
}

void RubClean::raiseFlag() {
    // A loop whose flag was taken down behind its back must not play on
    // unheard of once its id is replaced.
    Effects::stop(_soundId);
    if (_values.flagSprite) _values.flagSprite->setTag(_values.flagTag);
    _soundId = _values.soundLoops ? Effects::loop(_values.sound) : Effects::play(_values.sound);
    _soundPlaying = true;
}

void RubClean::lowerFlag() {
    if (_values.flagSprite) _values.flagSprite->setTag(0);
    Effects::stop(_soundId);
    _soundPlaying = false;
}

void RubClean::hideMarkers() {
    for (const Target& t : _targets) {
        if (t.marker) t.marker->hide();
    }
}
