#pragma once
#include <functional>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

// A skeleton node that plays animations. Every node has its own skeleton
// instance, animation state and transform, so nodes made on the same data
// never affect one another. It advances on the scheduler's clock, by
// per-frame update, while it is running.
class SkeletonAnimation : public SkeletonRenderer {
public:
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale = 1.0f);
    static SkeletonAnimation* createWithData(SkeletonData* data);

    // Null for an animation the skeleton lacks (reported once) or on an
    // inert node. The entry is owned by the node; see TrackEntry.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return _state.getCurrent(track); }
    void clearTrack(int track = 0) { _state.clearTrack(track); }
    void clearTracks() { _state.clearTracks(); }

    void setTimeScale(float scale) { _state.setTimeScale(scale); }
    float getTimeScale() const { return _state.getTimeScale(); }

    void setCompleteListener(std::function<void(TrackEntry*)> listener) {
        _state.setCompleteListener(std::move(listener));
    }

    AnimationState& getState() { return _state; }

    // Advances the tracks and poses the skeleton: the setup pose, then each
    // track in turn. Bones changed by hand are overwritten here.
    void update(float dt) override;

protected:
    bool initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool initWithData(SkeletonData* data);

private:
    const AnimationClip* findAnimation(const std::string& name) const;

    AnimationState _state;
};

}  // namespace engine
