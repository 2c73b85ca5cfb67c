#pragma once
#include <memory>

namespace engine {

// The one implementation of an interface the process uses, which a host
// replaces; a stand-in (Fallback) serves until then, and again after null.
template <class Interface, class Fallback>
class Installed {
public:
    static void install(std::unique_ptr<Interface> p) { slot() = p ? std::move(p) : std::make_unique<Fallback>(); }
    static Interface& get() { return *slot(); }

private:
    static std::unique_ptr<Interface>& slot() {
        static std::unique_ptr<Interface> installed = std::make_unique<Fallback>();
        return installed;
    }
};

}  // namespace engine
