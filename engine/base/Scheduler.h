#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// A repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Runs timed callbacks and per-frame updates on the frame thread. Callbacks
// are keyed by (target, key); scheduling a key that is still pending replaces
// it, with its new interval, repeat and delay, so it runs once.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // repeat counts the runs after the first one (0: run once). delay is
    // the time before the first run; later runs are `interval` apart.
    void schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(func), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void scheduleOnce(SchedulerFunc func, void* target, float delay, bool paused, const std::string& key) {
        schedule(std::move(func), target, 0.0f, 0, delay, paused, key);
    }
    // Harmless when nothing is scheduled under the key.
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;
    // Timers and per-frame updates still to run: what a scene left alone
    // must not pile up.
    size_t scheduledCount() const;

    // A per-frame update; lower priorities run first.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Updates in priority order, then timers in the order they were made.
    void update(float dt);

    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Timer;
    struct Update;
    struct TargetState {
        bool paused = false;
    };

    TargetState& stateFor(void* target);
    void purge();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<Update>> _updates;
    std::unordered_map<void*, TargetState> _targets;
    float _timeScale = 1.0f;
    bool _inUpdate = false;
    bool _dirty = false;
};

}  // namespace engine
