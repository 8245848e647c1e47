#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Authored content that cannot be read; the message names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a content file; throws ContentError naming the file when it cannot be opened or parsed.
nlohmann::ordered_json ReadContentJson(const std::filesystem::path& path);
