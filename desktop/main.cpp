#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

namespace {
// A sanitizer build takes the long way out: its checks run at the end of the
// process, and they are to cover the teardown too.
#ifdef CLEANUP_SANITIZED
constexpr bool kEndWithoutTeardown = false;
#else
constexpr bool kEndWithoutTeardown = true;
#endif
}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "cleanup";
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    desktop::ParsedOptions parsed = desktop::parseOptions(args);
    if (!parsed.options) {
        std::cerr << desktop::kProgramName << ": " << parsed.error << "\n"
                  << "Try '" << program << " --help'.\n";
        return desktop::DesktopHost::kBadInput;
    }
    if (parsed.options->help) {
        std::cout << desktop::usage(program);
        return desktop::DesktopHost::kOk;
    }
    parsed.options->program = program;
    desktop::DesktopHost host(*parsed.options, std::cerr);
    host.setProcessEndsWithRun(kEndWithoutTeardown);
    const int code = host.run();
    std::cout.flush();
    std::fflush(nullptr);
    // What the run leaves behind is written. The engine, the window, the
    // drawing context and the GL driver go with the process: taking them
    // down first, and running the driver's exit handlers, would take about
    // as long again as the first frame.
    if (kEndWithoutTeardown) std::_Exit(code);
    // The window is gone by now. The video subsystem stays up to the end of
    // the process: the drawing context keeps the GL driver loaded for the
    // run, and shutting either down loses memory inside the driver.
    SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~(SDL_INIT_VIDEO | SDL_INIT_EVENTS));
    return code;
}
