#pragma once
#include <SDL.h>

#include <functional>

#include "desktop/Dialogs.h"

namespace desktop {

// SDL message boxes over the game's window. They are modal: the frame loop
// waits, as the game would behind a dialog on a phone.
class SdlDialogs : public Dialogs {
public:
    // The boxes stand over the window `window` gives, alone while it gives
    // none (the game may ask before its window is made).
    explicit SdlDialogs(std::function<SDL_Window*()> window) : _window(std::move(window)) {}
    bool ask(const std::string& title, const std::string& question) override;
    void tell(const std::string& title, const std::string& message) override;

private:
    std::function<SDL_Window*()> _window;
};

}  // namespace desktop
