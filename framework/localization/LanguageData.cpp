/*
 * Reads one language's "key","text" lines into a list and looks texts up in it. Parse checks each
 * line by itself, so a bad line costs a warning and not the rest of the file. Entries are added to
 * those already there, and the list is searched from the front.
 */
#include "framework/localization/LanguageData.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace Loomkit::Localization {

namespace {

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        // Lead bytes 0xC0 and 0xC1 could only start overlong forms and those from 0xF5 up lie
        // beyond U+10FFFF, so they end in the last branch, as does a stray continuation byte.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        // Each continuation byte adds six bits: for C3 A9, cp starts as 3 and becomes (3 << 6) |
        // 0x29 = 0xE9.
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are not UTF-8 either.
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Only a backslash followed by "n" becomes a line break; any other backslash stays as it is, also
// at the end.
std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

// The pointer leads into idsList, so it must not be kept across a later Parse, which may move the
// entries.
const std::string* LanguageData::Find(std::string_view key) const {
    for (const IDSData& entry : idsList)
        if (entry.key == key)
            return &entry.value;
    return nullptr;
}

const std::string& LanguageData::GetString(const std::string& key) {
    if (const std::string* value = Find(key))
        return *value;
    // insert reports whether the key is new, so each missing key is logged once. The reference
    // returned then is the caller's own string and lasts no longer than that.
    if (reportedMissing.insert(key).second)
        Loom::Log::Warning("[Localization] IDS with a key: '" + key + "' not found in a '" + language.ToCode() +
                           "' language data.");
    return key;
}

void LanguageData::Parse(std::string_view textAsset, std::string_view source) {
    std::size_t start = 0;
    // Numbers count from 1 and include empty and skipped lines, to match an editor. On the last
    // line `end` is the text's size, so `start` passes it and the loop ends.
    for (int number = 1; start <= textAsset.size(); ++number) {
        const std::size_t end = std::min(textAsset.find('\n', start), textAsset.size());
        std::string_view line = textAsset.substr(start, end - start);
        start = end + 1;
        // Files saved with Windows line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const auto skip = [&](std::string_view why) {
            Loom::Log::Warning("[Localization] " + std::string(source) + ":" + std::to_string(number) + ": " +
                               std::string(why) + "; line skipped");
        };
        if (!IsUtf8(line)) {
            skip("not UTF-8 text");
            continue;
        }
        // Quotes only wrap a field: an odd number of them is a quote left open.
        if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
            skip("a stray quote");
            continue;
        }
        std::string unquoted;
        unquoted.reserve(line.size());
        for (const char c : line)
            if (c != '"')
                unquoted += c;
        // Only the first comma separates: "IDS_A","Hi, you" gives the key IDS_A and the text Hi,
        // you.
        const std::size_t comma = unquoted.find(',');
        if (comma == std::string::npos) {
            skip("no comma between key and text");
            continue;
        }
        std::string key = unquoted.substr(0, comma);
        if (key.empty())
            continue;
        // The first entry for a key wins, also over those of later Parse calls.
        if (Find(key) != nullptr) {
            Loom::Log::Warning("[Localization] IDS with a key: '" + key + "' already exists in a '" +
                               language.ToCode() + "' language data.");
            continue;
        }
        idsList.push_back({std::move(key), Unescape(std::string_view(unquoted).substr(comma + 1))});
    }
}

} // namespace Loomkit::Localization
