#pragma once
#include <optional>
#include <string>

namespace engine {

// The playing time of an MP3 file in seconds, counted from its frames (the
// encoder's padding left out), without decoding the audio and without an
// audio device. Nothing when the file is missing or not MPEG audio.
std::optional<double> readClipDuration(const std::string& fullPath);

}  // namespace engine
