/*
 * Turns the command-line arguments into a HostOptions value or one error message, and works out
 * how many frames a run lasts. parseOptions walks the arguments once, asks flag and takesValue
 * what kind of option each name is, and leaves checking and storing a value to setValue. The first
 * problem ends the parse, so the result holds either a full set of options or an error. planFrames
 * then weighs the options against the replay's last frame, while the last two functions only build
 * text for the user.
 */
#include "desktop/HostOptions.h"

#include <charconv>
#include <limits>

namespace desktop {

namespace {
// The whole text must be used up: "12x" leaves ptr before end and fails. Spaces and a plus sign in
// front fail too, since from_chars skips neither, and a number too large for T comes back as an
// error instead of wrapping.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Stores an option's value, or says why it cannot.
std::string setValue(HostOptions& o, const std::string& name, const std::string& value) {
    // parseOptions passes an empty string both for "--seed=" and for "--seed" as the last
    // argument, so the two end here with the same message.
    if (value.empty()) return "option " + name + " needs a value";
    if (name == "--assets")
        o.assetsDir = value;
    else if (name == "--writable")
        o.writableDir = value;
    else if (name == "--screenshot")
        o.screenshotFile = value;
    else if (name == "--replay")
        o.replayFile = value;
    else if (name == "--trace")
        o.traceFile = value;
    else if (name == "--seed") {
        // Parsed into a local so that the optional is set only by a good value; seed 0 stays
        // distinct from no seed at all.
        uint64_t seed = 0;
        if (!parseNumber(value, seed))
            return "--seed wants a whole number from 0 to 18446744073709551615, not '" + value + "'";
        o.seed = seed;
    } else if (name == "--frames") {
        // Zero is refused because a lastFrame of 0 in FramePlan means a run without a limit.
        int frames = 0;
        if (!parseNumber(value, frames) || frames < 1)
            return "--frames wants a whole number of at least 1, not '" + value + "'";
        o.frames = frames;
    }
    // An empty string means success. A name that takesValue accepts but that has no branch above
    // would also end here, its value silently dropped, so keep the two lists in step.
    return {};
}

bool takesValue(const std::string& name) {
    for (const char* n : {"--assets", "--writable", "--seed", "--frames", "--screenshot", "--replay", "--trace"})
        if (name == n) return true;
    return false;
}

// The pointer leads into `o`, so it is good only while that object lives; null means the name is
// no flag.
bool* flag(HostOptions& o, const std::string& name) {
    if (name == "--help" || name == "-h") return &o.help;
    if (name == "--headless") return &o.headless;
    if (name == "--verbose") return &o.verbose;
    return nullptr;
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // rfind with position 0 can match only at the start, so this is a prefix test.
        // "--frames=600" gives 8 and the name "--frames"; with npos the substr below takes the
        // whole argument, so "-h=1" is not split and ends as unknown.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        if (bool* on = flag(o, name)) {
            if (equals != std::string::npos) return {std::nullopt, "option " + name + " takes no value"};
            *on = true;
            continue;
        }
        // Tested before the next argument is touched, so an unknown option never swallows what
        // follows it.
        if (!takesValue(name)) return {std::nullopt, "unknown option '" + arg + "'"};
        // With a separate value, the ++i below also moves the loop past it, so it is not read
        // again as an option. It is taken as it stands, which lets "-" through for --trace.
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        // Assignment overwrites, so of a repeated option the last value counts.
        if (std::string error = setValue(o, name, value); !error.empty()) return {std::nullopt, error};
    }
    return {o, {}};
}

// An explicit frame count wins, even when it cuts the replay short: 100 frames with a replay
// ending at 250 keeps 100 and sets the warning. Without a count, a headless run ends at 300, or at
// 420 when the replay's last event is at frame 120. A windowed run keeps lastFrame at 0.
FramePlan planFrames(const HostOptions& options, int replayLastFrame) {
    FramePlan plan;
    if (options.frames) {
        plan.lastFrame = *options.frames;
        if (replayLastFrame > plan.lastFrame)
            plan.warning = "--frames " + std::to_string(plan.lastFrame) +
                           " ends the run before the replay does (its last event is at frame " +
                           std::to_string(replayLastFrame) + "); the events after frame " +
                           std::to_string(plan.lastFrame) + " are not played";
    } else if (options.headless) {
        // The replay plays out, and the game then has the usual while to
        // show what came of it.
        constexpr int kDefault = HostOptions::kDefaultHeadlessFrames;
        // Compared by subtraction before adding, since a signed overflow is undefined; a replay
        // frame near the top of int gives the maximum instead.
        plan.lastFrame = replayLastFrame > std::numeric_limits<int>::max() - kDefault ? std::numeric_limits<int>::max()
                                                                                      : replayLastFrame + kDefault;
    }
    return plan;
}

std::string noDisplayHint(const std::string& program) {
    const std::string options = " --headless --frames 600 --screenshot shot.png";
    return "To run without one, add --headless, for instance:\n"
           "  scripts/play.sh" +
           options +
           "    (from the source folder)\n"
           "  " +
           program + options + "\n";
}

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "Plays the game in a 1024x768 window (the mouse is the finger; Escape or\n"
           "Backspace is the back key). A value follows its option as the next\n"
           "argument or after '=' (--frames 600 or --frames=600).\n"
           "\n"
           "  --assets DIR       load the game's files from DIR instead of the generated pack\n"
           "  --writable DIR     keep saved values and pictures in DIR\n"
           "                     (default: $XDG_DATA_HOME/cleanup or ~/.local/share/cleanup)\n"
           "  --seed N           seed the random source, so a run can be repeated\n"
           "  --headless         run without a window or display (offscreen drawing, no sound)\n"
           "  --frames N         stop after N frames (headless default: 300, or 300 after\n"
           "                     the replay's last event)\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --replay FILE      play the events in FILE, one a line ('#' starts a comment):\n"
           "                       <frame> down|move|up <x> <y>   (design points, origin bottom left)\n"
           "                       <frame> back|background|foreground\n"
           "  --trace FILE       write one line per event of the game: scenes, sounds,\n"
           "                     host calls, stored values, log lines ('-': standard output)\n"
           "  --verbose          print the game's debug lines too (warnings always show)\n"
           "  --help             show this text\n";
}

}  // namespace desktop
