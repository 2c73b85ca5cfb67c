/*
 * Answers dialogs through the engine log alone, so a caller gets its yes without waiting for a
 * player.
 */
#include "desktop/AutoDialogs.h"

#include "engine/base/Log.h"

namespace desktop {

bool AutoDialogs::ask(const std::string& title, const std::string& question) {
    engine::log("cleanup: %s: %s yes", title.c_str(), question.c_str());
    return true;
}

void AutoDialogs::tell(const std::string& title, const std::string& message) {
    engine::log("cleanup: %s: %s", title.c_str(), message.c_str());
}

}  // namespace desktop
