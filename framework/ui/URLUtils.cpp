/*
 * Extracts one parameter's value by text search, without parsing the whole link. GetQueryValue
 * finds the name at a parameter start, cuts the text where the value ends and trims it. Failures
 * are thrown and caught inside the same function, so callers get an empty string, just as for an
 * empty value.
 */
#include "framework/ui/URLUtils.h"

#include "engine/base/Log.h"

#include <cctype>
#include <stdexcept>

namespace Loomkit::Utils::Parse {

namespace {

// Characters that may be part of a parameter name, so a match right after one is inside a longer name.
bool IsNameCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '%' || c == '+';
}

std::size_t FindParameter(std::string_view data, std::string_view key, std::size_t from = 0) {
    // For "id=" in "userid=5&id=7", the match at 4 follows 'r' and is skipped; the one at 9
    // follows '&' and is returned.
    for (std::size_t at = data.find(key, from); at != std::string_view::npos; at = data.find(key, at + 1))
        if (at == 0 || !IsNameCharacter(data[at - 1]))
            return at;
    return std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Before(std::string_view text, char separator) {
    return text.substr(0, text.find(separator));
}

} // namespace

std::string URLUtils::GetQueryValue(std::string_view data, std::string_view variable) {
    try {
        const std::string key = std::string(variable) + "=";
        const std::size_t at = FindParameter(data, key);
        if (at == std::string_view::npos)
            throw std::invalid_argument("\"" + key + "\" does not occur in \"" + std::string(data.substr(0, 80)) +
                                        "\"");
        std::string_view value = data.substr(at + key.size());
        // A repeat of the parameter also ends the value, even without '&': "id=7 id=8" gives "7"
        // after trimming.
        const std::size_t second = FindParameter(value, key);
        if (second != std::string_view::npos)
            value = value.substr(0, second);
        // Before returns the whole text when the separator is absent, so a last parameter keeps
        // its full value.
        return std::string(Trim(Before(Before(value, '&'), '?')));
    } catch (const std::exception& error) {
        Loom::Log::Error(std::string("[Utils.Parse] An error has occured: ") + error.what());
        return {};
    }
}

} // namespace Loomkit::Utils::Parse
