#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

// Tracks of animations for one skeleton instance. Each track plays one entry
// at a time and may queue more; tracks apply in ascending order, so a higher
// track overrides what it keys. Switching is immediate: nothing is mixed.
class AnimationState {
public:
    using Listener = std::function<void(TrackEntry*)>;

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays at once, dropping what the track played and had queued.
    TrackEntry* setAnimation(int track, const AnimationClip& animation, bool loop);
    // Queues after the track's last entry. A positive delay counts from the
    // start of that entry; otherwise it is added to the moment that entry
    // next ends (its end, or the end of its current loop). On an empty track
    // the entry starts after the delay.
    TrackEntry* addAnimation(int track, const AnimationClip& animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    // Negative scales are taken as 0: animations do not run backwards.
    void setTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
    float getTimeScale() const { return _timeScale; }

    // Called whenever an entry plays to its end: each loop of a looping one,
    // once for a single play.
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }

    // Advances every track by dt (times the time scale) and notes completions.
    void update(float dt);
    // Poses the skeleton from the current entries, over what it holds; the
    // colours keyed by animations taken off since go back to the setup ones.
    void apply(Skeleton& skeleton);
    // Calls the listener for the completions noted since the last call. The
    // listener may set, add or clear animations.
    void dispatchEvents();
    bool hasPendingEvents() const { return !_completed.empty(); }

private:
    static constexpr int kMaxTracks = 64;

    bool validTrack(int track) const;
    void advance(size_t track, float dt);
    void noteCompletion(TrackEntry& entry, float before);
    void retire(std::unique_ptr<TrackEntry> entry);

    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    // Entries taken off their track; kept until events are dispatched, so a
    // pending completion never points at freed memory.
    std::vector<std::unique_ptr<TrackEntry>> _retired;
    std::vector<TrackEntry*> _completed;
    std::vector<const AnimationClip*> _takenOff;
    Listener _onComplete;
    float _timeScale = 1;
    bool _dispatching = false;
};

}  // namespace engine
