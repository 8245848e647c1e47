#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace LoomTest {

// A path in the temporary folder that no other process (a second copy of the suite run at the same
// time) and no other call in this one is given: the process id and a count make it unique.
inline std::filesystem::path UniqueTempPath(const std::string& prefix, const std::string& suffix = "") {
    static std::atomic<int> count{0};
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + suffix);
}

} // namespace LoomTest
