/*
 * Chains squeeze, picture swap and release into one action; it ends at the fitted scale, so a
 * sprite resting at another scale is left changed.
 */
#include "Classes/levels/plants/ControlPress.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Pictures.h"
#include "engine/action/Actions.h"

using namespace engine;

FiniteTimeAction* ControlPress::create(const std::string& picture, float squeeze) {
    return Sequence::create(ScaleTo::create(squeeze, 0.8f * FitX(), 0.8f * FitY()), Pictures::swapFor(picture, 0.1f),
                            ScaleTo::create(squeeze, FitX(), FitY()));
}
