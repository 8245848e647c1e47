#include "framework/localization/StartupLocalization.h"

#include "engine/base/Log.h"

namespace Loomkit::Localization {

StartupLocalization::StartupLocalization(const std::filesystem::path& contentFolder) {
    // Without tables (a content folder still to be checked) the screens show their keys until the
    // context's configuration reports what is wrong with the content.
    const std::filesystem::path tables = contentFolder / config.tablesFolder;
    std::error_code error;
    if (std::filesystem::is_directory(tables, error))
        config.ImportFolder(tables);
    else
        Loom::Log::Warning("[Localization] " + tables.string() + ": no localization tables");
    model.languageProvider = &provider;
    model.config = &config;
    keys.localizationModel = &model;
    keys.Install();
}

} // namespace Loomkit::Localization
