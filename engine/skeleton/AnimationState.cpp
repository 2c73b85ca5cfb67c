/*
 * Plays a queue of animations on each track. A frame goes through update(), which moves time on,
 * switches to queued entries and notes completions, then apply(), which poses the skeleton, and
 * dispatchEvents(), which tells the listener. Completions are raw pointers to entries, so entries
 * leaving a track are parked in the retired list while a notice may still refer to them. Clips are
 * borrowed: one taken off must stay alive until the next apply() has reset its colours.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

AnimationState::~AnimationState() = default;

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    logWarning("Skeleton: no track %d (tracks are 0 to %d)", track, kMaxTracks - 1);
    return false;
}

TrackEntry* AnimationState::setAnimation(int track, const AnimationClip& animation, bool loop) {
    if (!validTrack(track)) return nullptr;
    const auto index = static_cast<size_t>(track);
    if (_tracks.size() <= index) _tracks.resize(index + 1);
    // Retiring the old entry also takes its queue along, since each entry owns the next.
    retire(std::move(_tracks[index]));
    _tracks[index] = std::make_unique<TrackEntry>(track, animation, loop);
    return _tracks[index].get();
}

TrackEntry* AnimationState::addAnimation(int track, const AnimationClip& animation, bool loop, float delay) {
    if (!validTrack(track)) return nullptr;
    const auto index = static_cast<size_t>(track);
    if (_tracks.size() <= index || !_tracks[index]) {
        TrackEntry* entry = setAnimation(track, animation, loop);
        entry->_delay = std::max(delay, 0.0f);
        return entry;
    }
    TrackEntry* last = _tracks[index].get();
    while (last->_next) last = last->_next.get();
    // The delay is turned into a time on the last entry's own clock. For a loop of length 2 at
    // time 5, the current loop ends at 6, so a delay of -0.5 starts the new entry at 5.5. A single
    // play that is already over counts as ending now.
    if (delay <= 0) {
        const float d = last->_animation->duration;
        float end = last->_trackTime;
        if (last->_loop && d > 0)
            end = d * (std::floor(last->_trackTime / d) + 1);
        else if (!last->_loop)
            end = std::max(d, last->_trackTime);
        delay += end;
    }
    last->_next = std::make_unique<TrackEntry>(track, animation, loop);
    last->_next->_startAt = std::max(delay, 0.0f);
    return last->_next.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)].get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    retire(std::move(_tracks[static_cast<size_t>(track)]));
}

void AnimationState::clearTracks() {
    for (auto& t : _tracks) retire(std::move(t));
}

// An entry still waiting out its delay has never posed the skeleton, so it has no colours to
// reset. With no completion pending and no dispatch running, the entry is destroyed on return, and
// pointers to it held by callers go stale.
void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    if (!entry) return;
    if (entry->_delay <= 0) _takenOff.push_back(entry->_animation);
    if (_dispatching || !_completed.empty()) _retired.push_back(std::move(entry));
}

void AnimationState::update(float dt) {
    dt *= _timeScale;
    for (size_t t = 0; t < _tracks.size(); ++t)
        if (_tracks[t]) advance(t, dt);
}

void AnimationState::advance(size_t track, float dt) {
    TrackEntry* entry = _tracks[track].get();
    if (entry->_delay > 0) {
        entry->_delay -= dt;
        if (entry->_delay > 0) return;
        dt = -entry->_delay;  // what is left of this step after the wait
        entry->_delay = 0;
    }
    float before = entry->_trackTime;
    entry->_trackTime += dt;
    // This loops because one long step may pass several queued entries. The time beyond the switch
    // carries over: a switch at 2 reached at 2.2 starts the next entry at 0.2.
    while (entry->_next && entry->_trackTime >= entry->_next->_startAt) {
        const float overshoot = entry->_trackTime - entry->_next->_startAt;
        // Cutting the time back to the switch keeps the old entry from completing loops it never
        // played.
        entry->_trackTime = entry->_next->_startAt;
        noteCompletion(*entry, before);
        std::unique_ptr<TrackEntry> done = std::move(_tracks[track]);
        _tracks[track] = std::move(done->_next);
        _takenOff.push_back(done->_animation);
        _retired.push_back(std::move(done));
        entry = _tracks[track].get();
        before = 0;
        entry->_trackTime = overshoot;
    }
    noteCompletion(*entry, before);
}

// For a loop of length 2, a step from 1.5 to 6.1 moves the loop count from 0 to 3 and gives one
// notice. A looping clip of zero length takes the other branch and completes just once.
void AnimationState::noteCompletion(TrackEntry& entry, float before) {
    const float d = entry._animation->duration;
    const float now = entry._trackTime;
    bool complete = false;
    if (entry._loop && d > 0) {
        // One notice per step even if a long step spans several loops.
        complete = std::floor(now / d) > std::floor(before / d);
    } else {
        complete = entry._completions == 0 && now >= d;
    }
    if (!complete) return;
    ++entry._completions;
    _completed.push_back(&entry);
}

void AnimationState::apply(Skeleton& skeleton) {
    // Resets come before the current entries are applied; the other way round they would wipe
    // colours those entries have just set.
    for (const AnimationClip* a : _takenOff) a->resetKeyedColors(skeleton);
    _takenOff.clear();
    for (const auto& entry : _tracks)
        if (entry && entry->_delay <= 0) entry->_animation->apply(skeleton, entry->getAnimationTime());
}

void AnimationState::dispatchEvents() {
    if (_dispatching) return;
    _dispatching = true;
    std::vector<TrackEntry*> completed;
    // Swapping leaves an empty list for completions noted while listeners run; they wait for the
    // next call, and so do the retired entries they may point to.
    completed.swap(_completed);
    for (TrackEntry* entry : completed) {
        // A copy: the listener may replace itself.
        Listener listener = _onComplete;
        if (listener) listener(entry);
    }
    _dispatching = false;
    if (_completed.empty()) _retired.clear();
}

}  // namespace engine
