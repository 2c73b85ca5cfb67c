#pragma once
#include <SDL.h>

#include "engine/base/Math.h"

namespace engine {

// How one blend function with a write mask looks to SDL. Colour and alpha
// have their own factor pairs, which is how a write mask is expressed: a
// masked-off part keeps the destination (source zero, destination one).
struct SdlBlendFactors {
    SDL_BlendFactor srcColor, dstColor, srcAlpha, dstAlpha;
    bool operator==(const SdlBlendFactors&) const = default;
};

SDL_BlendFactor toSdlBlendFactor(BlendFactor f);
SdlBlendFactors sdlBlendFactors(const BlendFunc& blend, const ColorMask& mask);
SDL_BlendMode composeSdlBlendMode(const SdlBlendFactors& f);
// The built-in mode closest to the function, for renderers that refuse
// custom modes (SDL's software renderer).
SDL_BlendMode nearestBuiltinBlendMode(const BlendFunc& blend);
// Red, green and blue share one factor pair, so a mask that writes only
// some of them cannot be expressed exactly.
bool isExpressibleMask(const ColorMask& mask);

}  // namespace engine
