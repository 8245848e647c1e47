#include "framework/localization/BuiltInTexts.h"

#include "engine/ui/Text.h"

#include <map>

namespace Loomkit::Localization {

namespace {
const std::map<std::string, std::string, std::less<>>& Table() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"IDS_LEVEL_PACK_STAR", "Star Pack"},
    };
    return table;
}
} // namespace

const std::string* BuiltInTexts::Find(std::string_view key) {
    const auto& table = Table();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

void BuiltInTexts::Install() {
    Loom::Text::SetKeyTextLookup(&BuiltInTexts::Find);
}

void BuiltInTexts::Uninstall() {
    Loom::Text::SetKeyTextLookup(nullptr);
}

} // namespace Loomkit::Localization
