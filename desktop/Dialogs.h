#pragma once
#include <string>

namespace desktop {

// How the host asks the player something or tells them something: message
// boxes in a window, fixed answers when nobody is watching.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // True for yes.
    virtual bool ask(const std::string& title, const std::string& question) = 0;
    virtual void tell(const std::string& title, const std::string& message) = 0;
};

}  // namespace desktop
