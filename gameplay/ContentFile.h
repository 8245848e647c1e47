#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Authored content that cannot be read; the message names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a content file of at most `maxBytes` through the checked JSON entry; throws ContentError
// naming the file (and the JSON path) when it cannot be opened, is too large or is refused.
nlohmann::ordered_json ReadContentJson(const std::filesystem::path& path, std::uintmax_t maxBytes);
