#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

// One posable instance of shared skeleton data: its own bones, slot colours
// and attachments. Keeps the data alive as long as it exists.
class Skeleton {
public:
    explicit Skeleton(SkeletonData& data);
    // Bones and slots point at each other.
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *_data; }
    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    // In draw order, back to front.
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    // Shows the default skin's attachment of that name; an empty name hides
    // the slot, an unknown one is reported and hides it too.
    void setAttachment(size_t slot, const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setAttachmentsToSetupPose();
    void setColorsToSetupPose();
    // Works out every bone's world transform, parents first.
    void updateWorldTransform();

    // The rectangle around the attachments shown, from the last worked out
    // pose, in the node's space; empty when nothing is shown.
    Rect getBounds() const;

private:
    RefPtr<SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace engine
