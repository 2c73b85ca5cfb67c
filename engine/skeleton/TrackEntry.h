#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/AnimationClip.h"

namespace engine {

// One animation played on a track of an animation state, or waiting in the
// track's queue. Owned by the state: valid until it is replaced, cleared or
// followed by the next queued one (and, during a completion callback, until
// the callback returns).
class TrackEntry {
public:
    TrackEntry(int track, const AnimationClip& animation, bool loop)
        : _track(track), _animation(&animation), _loop(loop) {}

    int getTrackIndex() const { return _track; }
    const AnimationClip& getAnimation() const { return *_animation; }
    const std::string& getAnimationName() const { return _animation->name; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    // Seconds played since the entry started.
    float getTrackTime() const { return _trackTime; }
    // Where in the animation the pose is taken: wraps when looping, holds
    // the last key once a single play is over.
    float getAnimationTime() const;
    // Whether it has played to its end at least once.
    bool isComplete() const { return _completions > 0; }
    unsigned getCompletionCount() const { return _completions; }
    // Seconds left before it starts, when it was added to an empty track.
    float getDelay() const { return _delay; }

private:
    friend class AnimationState;

    int _track;
    const AnimationClip* _animation;
    bool _loop;
    float _trackTime = 0;
    float _delay = 0;
    // For a queued entry: the previous entry's track time at which it starts.
    float _startAt = 0;
    unsigned _completions = 0;
    std::unique_ptr<TrackEntry> _next;
};

}  // namespace engine
