#pragma once

#include <string>

namespace Loom {

// A shared library loaded when a run first needs it instead of with the program (dlopen), for a
// dependency that many runs never use: loading it and what it pulls in costs start-up time.
// Never unloaded: the functions taken from it stay valid for the rest of the process.
class SharedLibrary {
public:
    // Loads `soname` ("libcurl.so.4"); Loaded() says whether that worked and Error() why not.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle != nullptr; }
    const std::string& Error() const { return error; }

    // Sets `function` to the library's function of that name; false (and Error() says so) when
    // the library is not loaded or has no such function.
    template <typename F> bool Find(const char* name, F& function) {
        function = reinterpret_cast<F>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle = nullptr;
    std::string error;
};

} // namespace Loom
