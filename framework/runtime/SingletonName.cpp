/*
 * Strips the scopes from a type name, leaving those inside template arguments alone.
 */
#include "framework/runtime/SingletonName.h"

namespace Loomkit::Runtime {

std::string ShortTypeName(const std::string& fullName) {
    const std::size_t templateStart = fullName.find('<');
    // Searching back from the first '<' turns "A::B<C::D>" into "B<C::D>"; with no '<' the whole
    // name is searched.
    const std::size_t lastScope = fullName.rfind("::", templateStart);
    return lastScope == std::string::npos ? fullName : fullName.substr(lastScope + 2);
}

} // namespace Loomkit::Runtime
