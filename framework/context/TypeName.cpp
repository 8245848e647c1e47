/*
 * Turns a mangled type name into readable text, falling back to the input when demangling fails.
 */
#include "framework/context/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Loomkit::Context {

std::string TypeName(const char* mangledName) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

} // namespace Loomkit::Context
