/*
 * Shows the host's questions and messages as SDL message boxes, asking for the window anew at each
 * call so that one made later is picked up.
 */
#include "desktop/SdlDialogs.h"

#include "engine/base/Log.h"

namespace desktop {

bool SdlDialogs::ask(const std::string& title, const std::string& question) {
    // The numbers 0 and 1 are the ids SDL reports back; Escape picks No and Return picks Yes.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, _window(), title.c_str(), question.c_str(),
                                 SDL_arraysize(buttons),     buttons,   nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // Without a way to ask, keep the player in the game.
        engine::logWarning("cleanup: could not show a dialog (%s); answering no", SDL_GetError());
        return false;
    }
    // Only the id of Yes counts, so a box closed without a choice means no.
    return pressed == 1;
}

void SdlDialogs::tell(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), _window()) != 0)
        engine::logWarning("cleanup: could not show a message (%s): %s", SDL_GetError(), message.c_str());
}

}  // namespace desktop
