#pragma once

#include "engine/ui/Text.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/Injector.h"
#include "framework/localization/LocalizationModel.h"

#include <string_view>

namespace Loomkit::Localization {

// Text elements that hold a localization key ("IDS_" and capitals, digits or underscores) draw
// its text in the current language while they keep the key, so a screen puts keys into its texts
// and nothing more; a change of language redraws them all. Installing puts the lookup in place
// of any earlier one, which uninstalling (or the end of this object) gives back.
class KeyTexts {
public:
    LocalizationModel* localizationModel = nullptr;
    void Inject(Context::Injector& inject) { inject(localizationModel); }

    KeyTexts() = default;
    KeyTexts(const KeyTexts&) = delete;
    KeyTexts& operator=(const KeyTexts&) = delete;
    ~KeyTexts();

    static bool IsKey(std::string_view text);

    void Install();
    void Uninstall();

private:
    bool installed = false;
    Loom::Text::KeyTextLookup previous;
    Loom::Connection languageChanged;
};

} // namespace Loomkit::Localization
