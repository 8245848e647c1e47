#include "framework/localization/LocalizationModel.h"

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "framework/localization/ArabicShaping.h"

#include <vector>

namespace Loomkit::Localization {

std::string LocalizationModel::GetString(const std::string& key) {
    // A module that plans texts while it starts (the reminders) may ask before the localization
    // module has read the tables: they are read then, once.
    if (config->languages.empty() && !tablesRequested) {
        tablesRequested = true;
        config->ImportFolder(Loom::RunFolders::Content() / config->tablesFolder);
    }
    const Language current = CurrentLanguage();
    LanguageData* data = config->GetLanguageData(current, false);
    if (data == nullptr) {
        // Said once per language, not on every text of every screen.
        if (fallbackReportedFor != current.ToCode()) {
            Loom::Log::Info("[Localization] Localization for language: '" + current.ToCode() +
                            "' not found. Falling back to: '" + Language::EN.ToCode() + "'.");
            fallbackReportedFor = current.ToCode();
        }
        data = config->GetLanguageData(Language::EN, false);
        if (data == nullptr) {
            Loom::Log::Error("[Localization] Localization for language: '" + current.ToCode() +
                             "' not found and there is no localization for default language: '" +
                             Language::EN.ToCode() + "'.");
            return key;
        }
    }
    std::string result = data->GetString(key);
    // A text missing from (or empty in) the language's table: the English one rather than the key.
    if ((result == key || result.empty()) && !(data->language == Language::EN))
        if (LanguageData* english = config->GetLanguageData(Language::EN, false))
            if (const std::string* text = english->Find(key); text != nullptr && !text->empty())
                return *text;
    if (current == Language::AR)
        return ParseForArabic(result);
    return result;
}

std::string LocalizationModel::GetString(const std::string& key, const std::string& defaultValue) {
    std::string result = GetString(key);
    return result == key ? defaultValue : result;
}

std::string LocalizationModel::ParseForArabic(std::string_view text) {
    const std::string shaped = ArabicShaping::Shape(text);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = shaped.find('\n', start);
        lines.push_back(std::string_view(shaped).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string out;
    out.reserve(shaped.size() + 1);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        out += *line;
        out += '\n';
    }
    return out;
}

} // namespace Loomkit::Localization
