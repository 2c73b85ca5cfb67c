#pragma once
#include <vector>

namespace engine {
class FiniteTimeAction;
}

// The course of a piece that a running machine sends out again and again
// (the composting line's compost, the mill's pellets): it runs its steps and
// is let go as it lands, where nothing reads it again. Kept, the pieces of a
// machine left running would grow its scene for as long as the player stays.
class LandAndGo {
public:
    static engine::FiniteTimeAction* create(std::vector<engine::FiniteTimeAction*> course);
};
