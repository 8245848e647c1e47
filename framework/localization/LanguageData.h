#pragma once

#include "framework/localization/Language.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Loomkit::Localization {

// One text of a language: its key and its value.
struct IDSData {
    std::string key;
    std::string value;

    template <typename Fields> void VisitFields(Fields& fields) { fields("key", key)("value", value); }
};

// The texts of one language, in the order of its import file.
class LanguageData {
public:
    Language language;
    // The language's font, carried with its table (the font engine picks faces by script itself).
    std::string font;
    std::vector<IDSData> idsList;

    // The value of `key`, or `key` itself after a warning (once per key) when the table lacks it.
    const std::string& GetString(const std::string& key);
    // The value of `key`, or null; nothing is logged.
    const std::string* Find(std::string_view key) const;

    // Appends the entries of an import text, one "KEY,text" a line; `source` names it in warnings.
    // Quotes are dropped and "\n" becomes a line break; a key met again keeps its first text.
    // A line that cannot be read (no comma, a stray quote, bytes that are not UTF-8) is skipped with
    // a warning naming the source and the line.
    void Parse(std::string_view textAsset, std::string_view source = "text");

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("language", language)("font", font)("idsList", idsList);
    }

private:
    std::set<std::string, std::less<>> reportedMissing;
};

} // namespace Loomkit::Localization
