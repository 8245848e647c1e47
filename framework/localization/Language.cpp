/*
 * Builds, parses and compares language codes; the constructor lower-cases both parts, so
 * comparison can be plain string equality.
 */
#include "framework/localization/Language.h"

namespace Loomkit::Localization {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}
} // namespace

const Language Language::EN{"en"};
const Language Language::AR{"ar"};
const Language Language::NONE{};

Language::Language(std::string_view language, std::string_view region)
    : language(Lower(language)), region(Lower(region)) {}

std::string Language::ToCode() const {
    return region.empty() ? language : language + "-" + region;
}

Language Language::FromCode(std::string_view code) {
    // An underscore wins when both separators occur: "pt_BR-x" splits into "pt" and the region
    // "br-x".
    const char separator = code.find('_') != std::string_view::npos ? '_' : '-';
    const std::size_t split = code.find(separator);
    if (split == std::string_view::npos)
        return Language(code);
    // A further part is dropped: in "en-US-x" the separators are at 2 and 5, so the region is the
    // two characters from 3, "us".
    const std::size_t next = code.find(separator, split + 1);
    return Language(code.substr(0, split),
                    code.substr(split + 1, next == std::string_view::npos ? std::string_view::npos : next - split - 1));
}

bool Language::operator==(const Language& other) const {
    return language == other.language && (region == other.region || region.empty() || other.region.empty());
}

} // namespace Loomkit::Localization
