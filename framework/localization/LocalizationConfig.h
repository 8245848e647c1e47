#pragma once

#include "framework/config/AbstractConfig.h"
#include "framework/localization/LanguageData.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Loomkit::Localization {

// Every language's texts. The content's configuration file names the folder of the import files
// ("localization": one "<code>.csv" a language, such as "en.csv" or "pt-br.csv"); they are read into
// `languages` at start-up.
class LocalizationConfig : public Config::JsonConfig<LocalizationConfig> {
public:
    // Carried with the tables; the current language comes from the language provider.
    Language overrideLanguage;
    std::vector<LanguageData> languages;
    // The folder of the import files, relative to the content folder.
    std::string tablesFolder = "localization";

    // One table file is far smaller: refused above this before it is read.
    static constexpr std::uintmax_t MAX_TABLE_BYTES = 512 * 1024;

    // The first table whose language equals `language`; with `create` a new empty one when there is
    // none, else null.
    LanguageData* GetLanguageData(const Language& language, bool create);
    bool HasLanguage(const Language& language) { return GetLanguageData(language, false) != nullptr; }
    // Imports one language's text (see LanguageData::Parse) into its table, made when missing.
    void Parse(const Language& language, std::string_view textAsset, std::string_view source = "text");
    void Clear() { languages.clear(); }

    // Reads every "<code>.csv" of `folder`, in name order, into the tables. A file that cannot be
    // read (too large, unreadable) throws Config::ContentError naming it.
    void ImportFolder(const std::filesystem::path& folder);

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("overrideLanguage", overrideLanguage)("languages", languages)("tablesFolder", tablesFolder);
    }
};

} // namespace Loomkit::Localization
