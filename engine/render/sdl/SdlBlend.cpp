/*
 * Translates the engine's blend function and colour write mask into SDL blend modes.
 * sdlBlendFactors makes one factor pair for colour and one for alpha, composeSdlBlendMode packs
 * both pairs into a custom mode, and nearestBuiltinBlendMode is the fallback for a renderer that
 * refuses that mode. The functions keep no state.
 */
#include "engine/render/sdl/SdlBlend.h"

namespace engine {

SDL_BlendFactor toSdlBlendFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    // A value read from a file that names no factor: draw as if opaque.
    return SDL_BLENDFACTOR_ONE;
}

bool isExpressibleMask(const ColorMask& m) { return (m.r == m.g) && (m.g == m.b); }

SdlBlendFactors sdlBlendFactors(const BlendFunc& blend, const ColorMask& mask) {
    const SDL_BlendFactor src = toSdlBlendFactor(blend.src);
    const SDL_BlendFactor dst = toSdlBlendFactor(blend.dst);
    // Any colour channel on writes all three; see isExpressibleMask.
    const bool colour = mask.r || mask.g || mask.b;
    SdlBlendFactors f{src, dst, src, dst};
    // With factors zero and one the sum is source * 0 + destination * 1, so the destination stays
    // as it was. The colour and alpha cases are independent, and a mask with everything off leaves
    // the whole pixel alone.
    if (!colour) {
        f.srcColor = SDL_BLENDFACTOR_ZERO;
        f.dstColor = SDL_BLENDFACTOR_ONE;
    }
    if (!mask.a) {
        f.srcAlpha = SDL_BLENDFACTOR_ZERO;
        f.dstAlpha = SDL_BLENDFACTOR_ONE;
    }
    return f;
}

// This only describes the mode. Whether a renderer accepts it shows when the mode is set, so the
// caller has to check that return code.
SDL_BlendMode composeSdlBlendMode(const SdlBlendFactors& f) {
    return SDL_ComposeCustomBlendMode(f.srcColor, f.dstColor, SDL_BLENDOPERATION_ADD, f.srcAlpha, f.dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}

// Works from the function alone, so a write mask has no effect on this path. Pairs not matched
// below, such as One with OneMinusSrcAlpha, become plain alpha blending.
SDL_BlendMode nearestBuiltinBlendMode(const BlendFunc& blend) {
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero) return SDL_BLENDMODE_NONE;
    if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    if (blend.src == BlendFactor::Zero && blend.dst == BlendFactor::SrcColor) return SDL_BLENDMODE_MOD;
    if (blend.src == BlendFactor::DstColor && blend.dst == BlendFactor::OneMinusSrcAlpha) return SDL_BLENDMODE_MUL;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace engine
