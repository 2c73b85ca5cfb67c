/*
 * Supplies the two scales for a thumbnail's pulse and leaves the motion to ScalePulse.
 */
#include "Classes/levels/first_five/ThumbPulse.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/ScalePulse.h"

using namespace engine;

ActionInterval* ThumbPulse::create(Vec2 rest, bool shrinkFirst) {
    const Vec2 grown{1.2f * FitMean(), 1.2f * FitMean()};
    // Both orders use the same scales; only the starting beat differs.
    return shrinkFirst ? ScalePulse::create(rest, grown) : ScalePulse::create(grown, rest);
}

Vec2 ThumbPulse::uniformRest() { return {FitMean(), FitMean()}; }

Vec2 ThumbPulse::fittedRest() { return {FitX(), FitY()}; }
