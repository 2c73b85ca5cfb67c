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
    if (_soundPlaying) return;
    _soundPlaying = true;
    _soundId = Effects::loop(_values.sound);
}

void RubClean::stopSound() {
    Effects::stop(_soundId);
    _soundPlaying = false;
}

void RubClean::showMarkers() {
    for (const Target& t : _targets) {
        if (t.marker) t.marker->showOver(t.dirt);
    }
}

void RubClean::hideMarkers() {
    for (const Target& t : _targets) {
        if (t.marker) t.marker->hide();
    }
}
