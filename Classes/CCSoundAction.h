#pragma once
#include <string>

#include "engine/action/Action.h"

// Plays one effect for at most a fixed time: the clip starts when the action
// starts on its node and is cut when the engine stops the action (its time
// is up, or the sequence or counted repeat around it moves on or ends).
// Removing the action instead of stopping it lets the clip play out.
class CCSoundAction : public engine::ActionInterval {
public:
    // Always yields an action: nothing in the set-up can fail.
    static CCSoundAction* create(const std::string& fileName, double seconds);
    // The same as the kit's handles take it for their ticks (a
    // SoundActionFactory), in one place for every level.
    static engine::FiniteTimeAction* timed(const std::string& fileName, float seconds);
    bool init(const std::string& fileName, double seconds);

    const std::string& getFileName() const { return _fileName; }
    // The effect of the latest start; 0 before the first.
    unsigned getID() const { return _effectId; }

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    CCSoundAction* clone() const override;
    // A sound has no backwards: the same clip again.
    CCSoundAction* reverse() const override;

private:
    std::string _fileName;
    unsigned _effectId = 0;
};
