#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The name every message of the host starts with ("cleanup: ...").
inline constexpr const char* kProgramName = "cleanup";

// What the command line asks of the desktop host.
struct HostOptions {
    std::string assetsDir;    // "" uses the generated pack
    std::string writableDir;  // "" uses the user's data directory
    std::optional<uint64_t> seed;
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::string screenshotFile;
    std::string replayFile;
    std::string traceFile;  // "-" is standard output
    bool verbose = false;   // the game's debug lines on standard error too
    bool help = false;
    // The program as the user started it, for the hints the host prints.
    std::string program = kProgramName;

    // A headless run that names no frame count still ends.
    static constexpr int kDefaultHeadlessFrames = 300;
};

// The options, or a message naming what is wrong with them. Takes the
// arguments after the program's name; a value goes in the next argument or
// after '=' ("--frames 5" or "--frames=5").
struct ParsedOptions {
    std::optional<HostOptions> options;
    std::string error;
};
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage(const std::string& program);

// How long a run lasts, given the last frame of its replay (0 without one).
struct FramePlan {
    int lastFrame = 0;    // 0: until the player closes the window
    std::string warning;  // set when the run ends before the replay does
};
FramePlan planFrames(const HostOptions& options, int replayLastFrame);

// What to tell a user who has no display: the commands they can run instead.
std::string noDisplayHint(const std::string& program);

}  // namespace desktop
