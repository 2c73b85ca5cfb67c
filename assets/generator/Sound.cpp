/*
 * Synthesises sine notes as 16-bit samples and encodes such samples to an MP3 file through LAME.
 * Both halves rely on kSampleRate, so pitch and length survive the encoding. The encoder calls
 * must keep their order: settings, parameter initialisation, encode, flush, tag, close.
 */
#include "Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pack {

// An empty note list gives silence of the full length.
std::vector<short> toneSamples(const std::vector<float>& notesHz, float seconds) {
    size_t total = static_cast<size_t>(std::lround(seconds * kSampleRate));
    std::vector<short> out(total, 0);
    if (notesHz.empty()) return out;
    size_t perNote = total / notesHz.size();
    const size_t fade = std::min<size_t>(kSampleRate / 200, perNote / 4);  // 5 ms
    for (size_t n = 0; n < notesHz.size(); ++n) {
        size_t begin = n * perNote;
        // The last note takes the remainder of the division: eight notes in one second get 5512
        // samples each, the last 5516.
        size_t end = n + 1 == notesHz.size() ? total : begin + perNote;
        for (size_t i = begin; i < end; ++i) {
            size_t k = i - begin, len = end - begin;
            float env = 1.0f;
            // k restarts with each note, so its sine begins at phase zero. With fade 0, for very
            // short notes, neither branch runs and nothing is divided by zero.
            if (k < fade) env = static_cast<float>(k) / fade;
            if (len - k < fade) env = std::min(env, static_cast<float>(len - k) / fade);
            float v = std::sin(2 * 3.14159265f * notesHz[n] * k / kSampleRate);
            // The factor 0.5 keeps peaks at about half the 16-bit range.
            out[i] = static_cast<short>(std::lround(v * env * 0.5f * 32767));
        }
    }
    return out;
}

bool writeMp3(const std::string& path, const std::vector<short>& samples) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 1);
    bool ok = lame_init_params(lame) >= 0;
    FILE* f = ok ? std::fopen(path.c_str(), "wb") : nullptr;
    // Null here means that either the parameters were refused or the file did not open.
    ok = f != nullptr;
    if (ok) {
        std::vector<short> pcm = samples;
        std::vector<unsigned char> buf(pcm.size() * 5 / 4 + 7200 * 2);
        int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buf.data(),
                                   static_cast<int>(buf.size()));
        ok = n >= 0 && std::fwrite(buf.data(), 1, n, f) == static_cast<size_t>(n);
        // Flushing emits what the encoder still holds back; without it the end of the sound would
        // be lost.
        int m = ok ? lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size())) : -1;
        ok = ok && m >= 0 && std::fwrite(buf.data(), 1, m, f) == static_cast<size_t>(m);
        // The info tag (frame count, encoder delay and padding) goes into the
        // frame LAME reserved at the start of the file.
        size_t tagSize = ok ? lame_get_lametag_frame(lame, buf.data(), buf.size()) : 0;
        if (ok && tagSize > 0) {
            ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(buf.data(), 1, tagSize, f) == tagSize;
        }
        // fclose stands first so that it runs even after a failed write.
        ok = (std::fclose(f) == 0) && ok;
    }
    lame_close(lame);
    return ok;
}

}  // namespace pack
