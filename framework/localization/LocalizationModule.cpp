#include "framework/localization/LocalizationModule.h"

#include "engine/store/DataFolder.h"
#include "framework/config/ConfigClasses.h"
#include "framework/localization/DeviceLocaleProvider.h"
#include "framework/localization/KeyTexts.h"
#include "framework/localization/LocalizationModel.h"

namespace Loomkit::Localization {

void LocalizationModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<LocalizationConfig>("LocalizationConfig");
}

void LocalizationModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<LocalizationModel>();
    injectionBinder->BindSingleton<ILanguageProvider, DeviceLocaleProvider>();
    injectionBinder->BindSingleton<KeyTexts>();
}

void LocalizationModule::Initialize() {
    // The tables are authored as import files beside the configuration; the configuration object
    // arrives with them read in.
    LocalizationConfig& config = GetInstance<LocalizationConfig>();
    if (config.languages.empty())
        config.ImportFolder(Loom::RunFolders::Content() / config.tablesFolder);
    GetInstance<KeyTexts>().Install();
}

} // namespace Loomkit::Localization
