#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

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
    int code = desktop::DesktopHost::kFailed;
    {
        desktop::DesktopHost host(*parsed.options, std::cerr);
        code = host.run();
    }
    // The window is gone by now. The video subsystem stays up to the end of
    // the process: the drawing context keeps the GL driver loaded for the
    // run, and shutting either down loses memory inside the driver. So does
    // audio, whose device is closed already: quitting it would wait for SDL's
    // device watcher to wake.
    SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO));
    return code;
}
