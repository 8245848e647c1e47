/*
 * Wraps dlopen and dlsym, keeping the latest failure as text.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace Loom {

SharedLibrary::SharedLibrary(const char* soname) {
    // RTLD_NOW binds undefined symbols here, so an unresolved one fails the load, not a later
    // call.
    handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : std::string(soname) + " cannot be loaded";
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle)
        return nullptr;
    void* symbol = ::dlsym(handle, name);
    if (!symbol)
        error = std::string(name) + " is missing from the library";
    return symbol;
}

} // namespace Loom
