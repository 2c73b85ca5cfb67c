#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// A type's name as written in the source ("engine::Scene"), for traces and
// reports that tell scenes and layers apart by their class.
std::string typeName(const std::type_info& type);

}  // namespace engine
