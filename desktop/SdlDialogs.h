#pragma once
#include <SDL.h>

#include "desktop/Dialogs.h"

namespace desktop {

// SDL message boxes over the game's window. They are modal: the frame loop
// waits, as the game would behind a dialog on a phone.
class SdlDialogs : public Dialogs {
public:
    // The window may be null; the boxes then stand alone.
    explicit SdlDialogs(SDL_Window* window) : _window(window) {}
    bool ask(const std::string& title, const std::string& question) override;
    void tell(const std::string& title, const std::string& message) override;

private:
    SDL_Window* _window;
};

}  // namespace desktop
