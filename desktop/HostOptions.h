#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the command line asks of the desktop host.
struct HostOptions {
    std::string assetsDir;     // "" uses the generated pack
    std::string writableDir;   // "" uses the user's data directory
    std::optional<uint64_t> seed;
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::string screenshotFile;
    std::string replayFile;
    std::string traceFile;
    bool help = false;

    // A headless run that names no frame count still ends.
    static constexpr int kDefaultHeadlessFrames = 300;
};

// The options, or a message naming what is wrong with them.
struct ParsedOptions {
    std::optional<HostOptions> options;
    std::string error;
};
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage(const std::string& program);

}  // namespace desktop
