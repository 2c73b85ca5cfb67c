#pragma once
#include <string>

#include "engine/base/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone;

// One slot of a skeleton instance: the attachment it shows now and its
// colour (channels 0..1; the alpha is the slot's opacity).
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : _data(&data), _bone(&bone), _color(data.color) {}

    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    Bone& getBone() const { return *_bone; }

    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& c) { _color = c; }

    // Null when the slot shows nothing.
    const RegionAttachment* getAttachment() const { return _attachment; }
    void setAttachment(const RegionAttachment* a) { _attachment = a; }

private:
    const SlotData* _data;
    Bone* _bone;
    Color4F _color;
    const RegionAttachment* _attachment = nullptr;
};

}  // namespace engine
