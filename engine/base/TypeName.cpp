/*
 * Demangles a type's name through the C++ ABI library, falling back to the raw name when that
 * fails.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : type.name();
    // The demangler allocates with malloc; freeing null does nothing.
    std::free(plain);
    return out;
}

}  // namespace engine
