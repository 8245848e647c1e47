/*
 * Reads JSON content and rethrows a JsonInputError as a ContentError with the same message, so
 * callers handle one type.
 */
#include "gameplay/ContentFile.h"

#include "engine/base/JsonInput.h"

nlohmann::ordered_json ReadContentJson(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    try {
        return Loom::JsonInput::ReadFile(path, maxBytes);
    } catch (const Loom::JsonInputError& error) {
        throw ContentError(error.what());
    }
}
