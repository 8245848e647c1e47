#include "gameplay/ContentFile.h"

#include <fstream>

nlohmann::ordered_json ReadContentJson(const std::filesystem::path& path) {
    const std::string source = path.filename().string();
    std::ifstream in(path);
    if (!in)
        throw ContentError(source + ": cannot open " + path.string());
    try {
        return nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw ContentError(source + ": " + error.what());
    }
}
