/*
 * Builds a poseable copy of shared skeleton data and keeps it posed. Construction makes the bones,
 * then the slots that refer to them, then takes the setup pose and works out the world transforms.
 * Later changes to bones reach the bounds only after updateWorldTransform has run. Lookups by name
 * scan in storage order and stop at the first match.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

namespace engine {

Skeleton::Skeleton(SkeletonData& data) : _data(&data) {
    // Reserved up front: parents and slots keep pointers into these.
    _bones.reserve(data.getBones().size());
    for (const BoneData& b : data.getBones())
        _bones.emplace_back(b, b.parent >= 0 ? &_bones[static_cast<size_t>(b.parent)] : nullptr);
    _slots.reserve(data.getSlots().size());
    for (const SlotData& s : data.getSlots()) _slots.emplace_back(s, _bones[static_cast<size_t>(s.bone)]);
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& b : _bones)
        if (b.getName() == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (Slot& s : _slots)
        if (s.getName() == name) return &s;
    return nullptr;
}

void Skeleton::setAttachment(size_t slot, const std::string& name) {
    if (slot >= _slots.size()) return;
    const RegionAttachment* a = nullptr;
    if (!name.empty()) {
        a = _data->findAttachment(static_cast<int>(slot), name);
        if (!a) _data->reportMissing("attachment", _slots[slot].getName() + "/" + name);
    }
    _slots[slot].setAttachment(a);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setAttachmentsToSetupPose();
    setColorsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : _bones) b.setToSetupPose();
}

void Skeleton::setAttachmentsToSetupPose() {
    // Goes through setAttachment by name, so a setup attachment the skin lacks is reported and
    // leaves its slot hidden.
    for (size_t i = 0; i < _slots.size(); ++i) setAttachment(i, _slots[i].getData().attachment);
}

void Skeleton::setColorsToSetupPose() {
    for (Slot& s : _slots) s.setColor(s.getData().color);
}

void Skeleton::updateWorldTransform() {
    // One pass is enough because the bones are stored parents first.
    for (Bone& b : _bones) b.updateWorldTransform();
}

Rect Skeleton::getBounds() const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is the most negative float; min() would be the smallest positive one and give wrong
    // bounds for a pose lying wholly below zero.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Slot& s : _slots) {
        const RegionAttachment* a = s.getAttachment();
        if (!a) continue;
        for (const Vec2& p : a->corners(s.getBone().getWorldTransform())) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        any = true;
    }
    if (!any) return {};
    // Corners spanning x from -10 to 30 and y from 0 to 20 give {-10, 0, 40, 20}.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
