#pragma once
#include "desktop/Dialogs.h"

namespace desktop {

// Headless runs: every question is answered yes at once (so a replay that
// presses back on the title ends the run, and one that taps the panel's map
// button goes back to the map), and every message goes to the log.
class AutoDialogs : public Dialogs {
public:
    bool ask(const std::string& title, const std::string& question) override;
    void tell(const std::string& title, const std::string& message) override;
};

}  // namespace desktop
