/*
 * Drives a skeleton node from an animation state. Both init methods schedule the per-frame update
 * only once the base class has set itself up. Starting or queueing an animation first turns its
 * name into a clip of the shared data; each update then advances the state, rebuilds the pose and
 * lets the pending events out last, so listeners see the finished pose.
 */
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale) {
    return createAutoreleasedWith<SkeletonAnimation>(
        [&](SkeletonAnimation& node) { return node.initWithFile(jsonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    return createAutoreleasedWith<SkeletonAnimation>([&](SkeletonAnimation& node) { return node.initWithData(data); });
}

bool SkeletonAnimation::initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!SkeletonRenderer::initWithFile(jsonFile, atlasFile, scale)) return false;
    scheduleUpdate();
    return true;
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!SkeletonRenderer::initWithData(data)) return false;
    scheduleUpdate();
    return true;
}

const AnimationClip* SkeletonAnimation::findAnimation(const std::string& name) const {
    if (!_data) return nullptr;
    const AnimationClip* a = _data->findAnimation(name);
    // The data remembers which names were reported, so nodes sharing it log a missing animation
    // once between them.
    if (!a) _data->reportMissing("animation", name);
    return a;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationClip* a = findAnimation(name);
    return a ? _state.setAnimation(track, *a, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationClip* a = findAnimation(name);
    return a ? _state.addAnimation(track, *a, loop, delay) : nullptr;
}

void SkeletonAnimation::update(float dt) {
    if (!_skeleton) return;
    _state.update(dt);
    // Tracks are applied on top of a fresh setup pose, so bones and attachments carry nothing over
    // from the last frame. Slot colours are not reset here.
    _skeleton->setBonesToSetupPose();
    _skeleton->setAttachmentsToSetupPose();
    _state.apply(*_skeleton);
    _skeleton->updateWorldTransform();
    if (_state.hasPendingEvents()) {
        // A listener may take this node out of the scene; it must outlive
        // the callbacks, so the pool keeps it to the end of the frame.
        retain();
        // Balances the retain() when the pool is drained, not at once.
        autorelease();
        _state.dispatchEvents();
    }
}

}  // namespace engine
