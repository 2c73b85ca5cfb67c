#include "engine/audio/ClipDuration.h"

#include <mpg123.h>

#include <mutex>

namespace engine {

std::optional<double> readClipDuration(const std::string& fullPath) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });

    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return std::nullopt;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    std::optional<double> seconds;
    if (mpg123_open(h, fullPath.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        // Reading the whole frame index gives the exact length even for a
        // file without a header that states it.
        if (mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && rate > 0 && mpg123_scan(h) == MPG123_OK) {
            off_t samples = mpg123_length(h);
            if (samples > 0) seconds = static_cast<double>(samples) / static_cast<double>(rate);
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return seconds;
}

}  // namespace engine
