#pragma once

#include <string>
#include <string_view>

namespace Loomkit::Localization {

// The game's one table of English texts for the localization keys its screens show (such as the
// star pack's title "IDS_LEVEL_PACK_STAR"). Until the localization with its per-language files
// replaces it, text elements draw a known key as its English text, so no key reaches the screen;
// the element's text stays the key, which the localization will look up.
class BuiltInTexts {
public:
    // The English text of `key`, or null when it is no known key.
    static const std::string* Find(std::string_view key);
    // Makes text elements show the table's text for a known key (Uninstall switches that off).
    static void Install();
    static void Uninstall();
};

} // namespace Loomkit::Localization
