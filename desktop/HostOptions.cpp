#include "desktop/HostOptions.h"

#include <charconv>

namespace desktop {

namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        std::string* text = nullptr;
        std::string number;
        if (arg == "--assets") text = &o.assetsDir;
        else if (arg == "--writable") text = &o.writableDir;
        else if (arg == "--screenshot") text = &o.screenshotFile;
        else if (arg == "--replay") text = &o.replayFile;
        else if (arg == "--trace") text = &o.traceFile;
        else if (arg == "--seed" || arg == "--frames") text = &number;
        else return {std::nullopt, "unknown option '" + arg + "'"};

        if (i + 1 >= args.size() || args[i + 1].empty())
            return {std::nullopt, "option " + arg + " needs a value"};
        *text = args[++i];
        if (arg == "--seed") {
            uint64_t seed = 0;
            if (!parseNumber(number, seed))
                return {std::nullopt, "--seed wants a whole number from 0 to 18446744073709551615, not '" + number + "'"};
            o.seed = seed;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!parseNumber(number, frames) || frames < 1)
                return {std::nullopt, "--frames wants a whole number of at least 1, not '" + number + "'"};
            o.frames = frames;
        }
    }
    return {o, {}};
}

std::string usage(const std::string& program) {
    return "usage: " + program + " [options]\n"
           "Plays the game in a 1024x768 window (the mouse is the finger; Escape or\n"
           "Backspace is the back key).\n"
           "\n"
           "  --assets DIR       load the game's files from DIR instead of the generated pack\n"
           "  --writable DIR     keep saved values and pictures in DIR\n"
           "                     (default: $XDG_DATA_HOME/cleanup or ~/.local/share/cleanup)\n"
           "  --seed N           seed the random source, so a run can be repeated\n"
           "  --headless         run without a window or display (offscreen drawing, no sound)\n"
           "  --frames N         stop after N frames (headless default: 300)\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --replay FILE      play the touches and keys in FILE, one a line:\n"
           "                       <frame> down|move|up <x> <y>   (design points, origin bottom left)\n"
           "                       <frame> back\n"
           "  --trace FILE       write one line per event of the game: scenes, sounds,\n"
           "                     host calls, stored values, log lines\n"
           "  --help             show this text\n";
}

}  // namespace desktop
