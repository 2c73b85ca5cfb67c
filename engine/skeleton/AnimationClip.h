#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/skeleton/Curve.h"

namespace engine {

class Skeleton;

// Keys on one bone property. Rotations are clockwise degrees added to the
// bone's own; translations and shears are added; scales multiply.
struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale, Shear };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<float> times;
    std::vector<Vec2> values;   // a rotation keeps its angle in x
    std::vector<Curve> curves;  // from each key to the next
    // Older exports mean the shorter way round between two angles.
    bool shortestRotation = false;
};

// Which attachment a slot shows from each key on; empty names hide it.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;
};

// A named animation: timelines over bones and slots, as long as its last key.
class AnimationClip {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;

    // Poses the skeleton's bones and slots at `time` (seconds into the
    // animation). A property is left as it is before its first key, so that
    // what is beneath (the setup pose, a lower track) shows.
    void apply(Skeleton& skeleton, float time) const;
    // Sets the colours this animation keys back to the setup colours: an
    // animation that is taken off leaves no tint behind.
    void resetKeyedColors(Skeleton& skeleton) const;

    // Extends the duration to cover every key.
    void updateDuration();
};

}  // namespace engine
