/*
 * Installs a global text lookup that answers keys from the localization model, and redraws the
 * texts whenever that answer may have changed: on installing, uninstalling and a change of
 * language.
 */
#include "framework/localization/KeyTexts.h"

#include "engine/ui/Text.h"

namespace Loomkit::Localization {

bool KeyTexts::IsKey(std::string_view text) {
    if (text.size() <= 4 || text.substr(0, 4) != "IDS_")
        return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

KeyTexts::~KeyTexts() {
    Uninstall();
}

void KeyTexts::Install() {
    // A second Install would put this object's own lookup into `previous` and lose the earlier
    // one.
    if (installed)
        return;
    // The lookup holds this pointer, so the model must be injected before Install and outlive the
    // installation.
    LocalizationModel* model = localizationModel;
    previous = Loom::Text::SetKeyTextLookup([model](std::string_view text) -> std::optional<std::string> {
        if (!IsKey(text))
            return std::nullopt;
        const std::string key(text);
        std::string found = model->GetString(key);
        // Getting the key itself back means the model has no text for it.
        if (found == key)
            return std::nullopt;
        return found;
    });
    languageChanged = model->OnLanguageChanged.Add([] { Loom::Text::RefreshKeyTexts(); });
    installed = true;
    Loom::Text::RefreshKeyTexts();
}

void KeyTexts::Uninstall() {
    if (!installed)
        return;
    Loom::Text::SetKeyTextLookup(std::move(previous));
    previous = {};
    languageChanged.Reset();
    installed = false;
    Loom::Text::RefreshKeyTexts();
}

} // namespace Loomkit::Localization
