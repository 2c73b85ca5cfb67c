#pragma once
#include "engine/base/Math.h"

// A tiny stand-in for the game, linked into the desktop host's tests in the
// game library's place: a coloured square in the middle of a 1024x768 design
// space. A tap logs "fake game: tap X Y" and counts into the store as "taps";
// a tap on the square asks the host for an ad, one in the top left corner
// for the back dialog, one in the top right corner saves a picture and asks
// for the share dialog; the back key asks the host to quit.
namespace fake_game {

constexpr const char* kHostClass = "org/cleanup/game/AppActivity";
constexpr engine::Vec2 kSquareCentre{512, 384};
constexpr float kSquareSide = 200;
constexpr engine::Color4B kSquareColour{220, 60, 40, 255};
constexpr engine::Vec2 kBackDialogPoint{50, 700};
constexpr engine::Vec2 kSharePoint{970, 700};
constexpr engine::Color4F kBackground{0.1f, 0.3f, 0.6f, 1.0f};

// Whether the next library init registers the banner-loaded native method.
void setRegistersBannerCallback(bool on);

}  // namespace fake_game
