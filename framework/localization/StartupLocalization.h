#pragma once

#include "framework/localization/DeviceLocaleProvider.h"
#include "framework/localization/KeyTexts.h"
#include "framework/localization/LocalizationConfig.h"
#include "framework/localization/LocalizationModel.h"

#include <filesystem>

namespace Loomkit::Localization {

// The texts of the screens shown before the application context starts (the consent notice, the
// splash): the tables of the content folder read on their own, in the device's language. While the
// context runs its localization module's lookup takes over, and gives this one back at its end.
class StartupLocalization {
public:
    // Throws Config::ContentError when a table cannot be read; a folder without tables is only logged.
    explicit StartupLocalization(const std::filesystem::path& contentFolder);

    LocalizationConfig config;
    DeviceLocaleProvider provider;
    LocalizationModel model;
    KeyTexts keys;
};

} // namespace Loomkit::Localization
