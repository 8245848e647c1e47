#include "framework/localization/LocalizationConfig.h"

#include "engine/base/JsonInput.h"
#include "framework/config/ConfigModel.h"

#include <algorithm>

namespace Loomkit::Localization {

LanguageData* LocalizationConfig::GetLanguageData(const Language& language, bool create) {
    for (LanguageData& data : languages)
        if (data.language == language)
            return &data;
    if (!create)
        return nullptr;
    LanguageData& made = languages.emplace_back();
    made.language = language;
    return &made;
}

void LocalizationConfig::Parse(const Language& language, std::string_view textAsset, std::string_view source) {
    GetLanguageData(language, true)->Parse(textAsset, source);
}

void LocalizationConfig::ImportFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw Config::ContentError(folder.string() + ": localization folder not found");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".csv")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text;
        try {
            text = Loom::JsonInput::ReadText(file, MAX_TABLE_BYTES);
        } catch (const Loom::JsonInputError& failure) {
            throw Config::ContentError(failure.what());
        }
        // The exact table of the file's code: "pt-br.csv" must not land in a "pt" table.
        const Language language = Language::FromCode(file.stem().string());
        LanguageData* data = nullptr;
        for (LanguageData& existing : languages)
            if (existing.language.language == language.language && existing.language.region == language.region)
                data = &existing;
        if (data == nullptr) {
            data = &languages.emplace_back();
            data->language = language;
        }
        data->Parse(text, file.string());
    }
}

} // namespace Loomkit::Localization
