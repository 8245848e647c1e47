#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Loomkit::Context {

// The readable name of a C++ type ("Loomkit::Windows::WindowModel"), for setup error messages.
std::string TypeName(const char* mangledName);
inline std::string TypeName(std::type_index type) {
    return TypeName(type.name());
}
template <typename T> std::string TypeName() {
    return TypeName(typeid(T).name());
}

} // namespace Loomkit::Context
