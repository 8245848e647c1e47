/*
 * Keeps a fixed table from key to English text and offers it to the text elements through one
 * global lookup, which Install sets and Uninstall clears to null without restoring an earlier one.
 */
#include "framework/localization/BuiltInTexts.h"

#include "engine/ui/Text.h"

#include <map>

namespace Loomkit::Localization {

namespace {
const std::map<std::string, std::string, std::less<>>& Table() {
    // Built on the first call and unchanged afterwards, so the pointers Find returns stay valid
    // until the program ends and are not the caller's to free. The transparent std::less<> lets
    // Find search by string_view without making a string.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"IDS_LEVEL_PACK_STAR", "Star Pack"},
        {"IDS_SAVE_PROBLEM_READ_ONLY", "Progress cannot be saved now: the data folder cannot be written."},
        {"IDS_SAVE_PROBLEM_DISK_FULL", "Progress cannot be saved now: the disk is full."},
        {"IDS_SAVE_PROBLEM_IN_USE", "Progress cannot be saved now: another program is using the saved game."},
        {"IDS_SAVE_PROBLEM_FOREIGN", "Progress cannot be saved now: the save file belongs to another program."},
        {"IDS_SAVE_PROBLEM_DAMAGED", "Progress cannot be saved now: the save file is damaged and cannot be moved."},
        {"IDS_SAVE_PROBLEM_OTHER", "Progress cannot be saved now: the save file cannot be written."},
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
