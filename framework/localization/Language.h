#pragma once

#include <string>
#include <string_view>

namespace Loomkit::Localization {

// A language code and an optional region, both kept lower-case ("pt", "br").
// Two languages are equal when their codes match and their regions match or one of them has
// none: "en" equals "en-us" and "en-gb", while "en-us" and "en-gb" differ (so the relation is not
// transitive). A table for "en" therefore serves every English region.
struct Language {
    std::string language;
    std::string region;

    Language() = default;
    Language(std::string_view language, std::string_view region = {});

    static const Language EN;
    static const Language AR;
    static const Language NONE; // the empty language (NULL)

    // "en", or "pt-br" with a region.
    std::string ToCode() const;
    // "pt_BR" and "pt-BR" are ("pt", "br"); a code without either separator is a language alone.
    static Language FromCode(std::string_view code);

    bool operator==(const Language& other) const;
    bool operator!=(const Language& other) const { return !(*this == other); }

    template <typename Fields> void VisitFields(Fields& fields) { fields("language", language)("region", region); }
};

} // namespace Loomkit::Localization
