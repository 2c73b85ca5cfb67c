#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/AnimationClip.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine {

// Bones and attachments turn clockwise in degrees here, as nodes do; the
// files count counter-clockwise and are converted on reading.
struct BoneData {
    std::string name;
    int parent = -1;  // parents come before their children
    float length = 0, x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Color4F color;
};

// A parsed skeleton file with its atlas and texture pages. Read only once
// made: every skeleton instance and animation node made on it shares it.
class SkeletonData : public Ref {
public:
    // Null (the reason logged) when either file is missing or broken.
    // `scale` multiplies every length in the skeleton file.
    static SkeletonData* createWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);
    // `name` only labels log lines.
    static SkeletonData* createWithJson(const std::string& jsonText, std::unique_ptr<Atlas> atlas, float scale,
                                        const std::string& name);

    const std::string& getName() const { return _name; }
    float getScale() const { return _scale; }
    Size getSize() const { return _size; }
    const std::vector<BoneData>& getBones() const { return _bones; }
    // In draw order, back to front.
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<AnimationClip>& getAnimations() const { return _animations; }
    const Atlas& getAtlas() const { return *_atlas; }

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const AnimationClip* findAnimation(const std::string& name) const;
    // From the default skin; null when the slot has no such attachment.
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;

    // Writes a line about a name the file lacks the first time it is asked
    // for, so code that keeps asking does not flood the log.
    void reportMissing(const char* what, const std::string& name) const;

    ~SkeletonData() override;

private:
    friend class SkeletonJson;
    SkeletonData() = default;

    std::string _name;
    float _scale = 1;
    Size _size;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::map<std::string, RegionAttachment>> _skin;  // per slot, by attachment name
    std::vector<AnimationClip> _animations;
    std::unique_ptr<Atlas> _atlas;
    mutable std::set<std::string> _reported;
};

}  // namespace engine
