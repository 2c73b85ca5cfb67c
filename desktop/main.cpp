#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "cleanup";
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const desktop::ParsedOptions parsed = desktop::parseOptions(args);
    if (!parsed.options) {
        std::cerr << program << ": " << parsed.error << "\n" << "Try '" << program << " --help'.\n";
        return desktop::DesktopHost::kBadInput;
    }
    if (parsed.options->help) {
        std::cout << desktop::usage(program);
        return desktop::DesktopHost::kOk;
    }
    int code = desktop::DesktopHost::kFailed;
    {
        desktop::DesktopHost host(*parsed.options, std::cerr);
        code = host.run();
    }
    SDL_Quit();
    return code;
}
