#pragma once

#include "framework/localization/ILanguageProvider.h"
#include "framework/prefs/CustomPP.h"

namespace Loomkit::Localization {

// The language of the device: the platform's locale query (the desktop's locale settings, or the
// run's --locale). A language the player chose in the settings comes before the device's; a
// locale given for the run comes before both.
class DeviceLocaleProvider final : public ILanguageProvider {
public:
    // The player's choice, a language code; none or empty: the device's language.
    Prefs::StringPP chosenLanguage{"Loomkit.Localization.Language"};

    Language GetCurrentLanguage() override;
};

} // namespace Loomkit::Localization
