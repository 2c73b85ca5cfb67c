/*
 * Appends a final step that removes the node once its course ends.
 */
#include "Classes/levels/plants/LandAndGo.h"

#include "engine/action/Actions.h"

using namespace engine;

FiniteTimeAction* LandAndGo::create(std::vector<FiniteTimeAction*> course) {
    course.push_back(RemoveSelf::create());
    return Sequence::create(course);
}
