#include "framework/localization/StartupLocalization.h"

namespace Loomkit::Localization {

StartupLocalization::StartupLocalization(const std::filesystem::path& contentFolder) {
    config.ImportFolder(contentFolder / config.tablesFolder);
    model.languageProvider = &provider;
    model.config = &config;
    keys.localizationModel = &model;
    keys.Install();
}

} // namespace Loomkit::Localization
