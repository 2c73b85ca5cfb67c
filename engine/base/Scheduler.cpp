/*
 * Counts time for keyed timers and per-frame updates and runs their callbacks from update(), which
 * scales dt, walks the updates, then the timers, and purges at the end. Cancelling during that
 * walk only marks an entry, because erasing it would shift the vectors under the loops; purge()
 * erases marked entries once _inUpdate is false. Timers scheduled during the walk are marked fresh
 * and wait for the next frame. Pausing is kept per target in _targets, apart from the entries, so
 * one flag covers a target's updates and timers alike.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

// Held through unique_ptr so that a Timer keeps its address when _timers grows; update() relies on
// this while a callback schedules more.
struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    SchedulerFunc func;
    float interval = 0;
    float delay = 0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    float elapsed = 0;
    bool useDelay = false;
    bool cancelled = false;
    // Timers made while the scheduler runs start counting on the next frame.
    bool fresh = false;

    bool runForever() const { return repeat == kRepeatForever; }
    // The first run is not part of repeat: with repeat 2 the timer ends once timesExecuted is 3,
    // and with 0 after a single run.
    bool finished() const { return !runForever() && timesExecuted > repeat; }
};

struct Scheduler::Update {
    void* target = nullptr;
    int priority = 0;
    SchedulerFunc func;
    bool cancelled = false;
    bool fresh = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState& Scheduler::stateFor(void* target) { return _targets[target]; }

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    // Cancelled entries still waiting for purge() are passed over, so a key unscheduled inside a
    // callback and then scheduled again gets a new timer.
    auto it = std::find_if(_timers.begin(), _timers.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
    if (it == _timers.end()) {
        // A target keeps one paused flag for all its timers: the first request
        // sets it, as a node that is not yet running asks for its timers paused.
        bool known = _targets.count(target) != 0;
        TargetState& st = stateFor(target);
        if (!known) st.paused = paused;
        _timers.push_back(std::make_unique<Timer>());
        it = _timers.end() - 1;
    }
    Timer& t = **it;
    t.target = target;
    t.key = key;
    t.func = std::move(func);
    t.interval = interval;
    t.delay = delay;
    t.repeat = repeat;
    t.timesExecuted = 0;
    t.elapsed = 0;
    t.useDelay = delay > 0.0f;
    t.fresh = _inUpdate;
}

size_t Scheduler::scheduledCount() const {
    auto live = [](const auto& entry) { return !entry->cancelled; };
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(), live) +
                               std::count_if(_updates.begin(), _updates.end(), live));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : _timers) {
        if (!t->cancelled && t->target == target && t->key == key) {
            t->cancelled = true;
            _dirty = true;
        }
    }
    if (!_inUpdate) purge();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    for (auto& u : _updates) {
        if (!u->cancelled && u->target == target) {
            u->func = std::move(func);
            u->priority = priority;
            return;
        }
    }
    bool known = _targets.count(target) != 0;
    TargetState& st = stateFor(target);
    if (!known) st.paused = paused;
    auto u = std::make_unique<Update>();
    u->target = target;
    u->priority = priority;
    u->func = std::move(func);
    u->fresh = _inUpdate;
    // Stable insert by priority keeps arrival order among equals.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
    // With priorities 0, 5, 5 held, a new 0 goes in at index 1 and a new 5 at the end.
    _updates.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : _updates) {
        if (u->target == target && !u->cancelled) {
            u->cancelled = true;
            _dirty = true;
        }
    }
    if (!_inUpdate) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : _timers)
        if (t->target == target) t->cancelled = true;
    for (auto& u : _updates)
        if (u->target == target) u->cancelled = true;
    _dirty = true;
    if (!_inUpdate) purge();
    // With the flag dropped, a target scheduled later under the same address starts from the
    // paused argument it is given, not from old state.
    _targets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->cancelled = true;
    for (auto& u : _updates) u->cancelled = true;
    _dirty = true;
    if (!_inUpdate) purge();
    _targets.clear();
}

// An unknown target gets an entry here, so a pause made before the first schedule() holds,
// whatever that call's paused argument says.
void Scheduler::pauseTarget(void* target) { stateFor(target).paused = true; }

void Scheduler::resumeTarget(void* target) { stateFor(target).paused = false; }

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void Scheduler::purge() {
    if (!_dirty) return;
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Timer>& t) { return t->cancelled; }),
        _timers.end());
    _updates.erase(
        std::remove_if(_updates.begin(), _updates.end(), [](const std::unique_ptr<Update>& u) { return u->cancelled; }),
        _updates.end());
    _dirty = false;
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _inUpdate = true;
    for (auto& u : _updates) u->fresh = false;
    for (auto& t : _timers) t->fresh = false;

    // Entries can be added while we iterate; index loops see a stable prefix.
    for (size_t i = 0; i < _updates.size(); ++i) {
        Update* u = _updates[i].get();
        if (u->cancelled || u->fresh || isTargetPaused(u->target)) continue;
        SchedulerFunc f = u->func;  // the callback may unschedule itself
        f(dt);
    }

    const size_t count = _timers.size();
    for (size_t i = 0; i < count && i < _timers.size(); ++i) {
        Timer* t = _timers[i].get();
        // A paused target's timers gain no elapsed time, so on resume they go on from where they
        // stopped.
        if (t->cancelled || t->fresh || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        // A callback may unschedule its own key (cancelled) or schedule it
        // again (the timer is rewritten in place and marked fresh); either
        // way this timer's current run is over.
        if (t->useDelay) {
            if (t->elapsed < t->delay) continue;
            // With delay 0.5 and elapsed 0.75 the callback is given 0.5, and the 0.25 left over
            // counts toward the next interval.
            float over = t->elapsed - t->delay;
            t->useDelay = false;
            t->timesExecuted++;
            t->elapsed = over;
            SchedulerFunc f = t->func;
            f(t->delay);
            if (t->cancelled || t->fresh) continue;
            if (t->finished()) {
                t->cancelled = true;
                _dirty = true;
                continue;
            }
        }
        // An interval of 0 means every frame: the whole elapsed time becomes the interval and is
        // handed over in one run.
        float interval = t->interval > 0 ? t->interval : t->elapsed;
        // A long frame is caught up in steps: interval 0.5 with 1.25 elapsed runs twice, with 0.5
        // each time, and keeps 0.25 for the next frame.
        while (t->elapsed >= interval && !t->cancelled) {
            t->elapsed -= interval;
            t->timesExecuted++;
            // The copy keeps the running callable alive if it schedules its own key again, which
            // overwrites t->func.
            SchedulerFunc f = t->func;
            f(interval);
            if (t->cancelled || t->fresh) break;
            if (t->finished()) {
                t->cancelled = true;
                _dirty = true;
                break;
            }
            // When dt and interval are both 0, elapsed >= interval stays true, so without this
            // stop a timer that runs forever would never leave the loop.
            if (t->interval <= 0 || t->elapsed <= 0) break;
        }
    }
    _inUpdate = false;
    purge();
}

}  // namespace engine
