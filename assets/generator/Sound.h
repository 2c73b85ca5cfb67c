#pragma once
#include <string>
#include <vector>

namespace pack {

// Mono 44.1 kHz samples of sine notes played one after another over
// `seconds`, each note faded in and out so that neither the clip nor a loop
// of it clicks.
std::vector<short> toneSamples(const std::vector<float>& notesHz, float seconds);

// Encodes the samples as a constant-bitrate MP3 with its LAME info tag, so a
// decoder knows the exact length; false when LAME or the file fails.
bool writeMp3(const std::string& path, const std::vector<short>& samples);

constexpr int kSampleRate = 44100;

}  // namespace pack
