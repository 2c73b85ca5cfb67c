/*
 * Loads a skeleton with its atlas into one shared object and answers lookups by name on it.
 * Loading from files fetches the text and the atlas, then hands both to the JSON path, which alone
 * creates the object and returns it autoreleased, so a caller that keeps it must retain it. The
 * lookups are linear scans that give -1 or null when nothing matches.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

SkeletonData::~SkeletonData() = default;

SkeletonData* SkeletonData::createWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto text = FileUtils::getInstance()->getStringFromFile(jsonFile);
    if (!text) {
        logWarning("Skeleton: cannot find \"%s\"", jsonFile.c_str());
        return nullptr;
    }
    std::unique_ptr<Atlas> atlas = Atlas::createWithFile(atlasFile);
    if (!atlas) return nullptr;
    return createWithJson(*text, std::move(atlas), scale, jsonFile);
}

SkeletonData* SkeletonData::createWithJson(const std::string& jsonText, std::unique_ptr<Atlas> atlas, float scale,
                                           const std::string& name) {
    if (!atlas) {
        logWarning("Skeleton \"%s\": no atlas", name.c_str());
        return nullptr;
    }
    auto* data = new (std::nothrow) SkeletonData();
    if (!data) return nullptr;
    // Name and atlas go in before reading: the reader looks regions up in the atlas and puts the
    // name in its log lines.
    data->_name = name;
    data->_atlas = std::move(atlas);
    std::string error;
    if (!SkeletonJson::read(jsonText, scale, *data, error)) {
        logWarning("Skeleton: cannot read \"%s\": %s", name.c_str(), error.c_str());
        // A failed read can leave the data half filled. It is not in the autorelease pool yet, so
        // it is deleted directly.
        delete data;
        return nullptr;
    }
    data->autorelease();
    return data;
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationClip& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    // The skin holds one map per slot, so this also turns away the -1 that findSlotIndex gives for
    // an unknown name.
    if (slot < 0 || static_cast<size_t>(slot) >= _skin.size()) return nullptr;
    const auto& bySlot = _skin[static_cast<size_t>(slot)];
    auto it = bySlot.find(name);
    return it == bySlot.end() ? nullptr : &it->second;
}

void SkeletonData::reportMissing(const char* what, const std::string& name) const {
    // insert() yields true only for a new entry. The line break keeps kind and name apart in the
    // key.
    if (_reported.insert(std::string(what) + '\n' + name).second)
        logWarning("Skeleton \"%s\": no %s \"%s\"", _name.c_str(), what, name.c_str());
}

}  // namespace engine
