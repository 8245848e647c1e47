/*
 * Loads the configuration, the colour schemes and the generator's parameter sets and discards them
 * all; the outcome is a normal return or an exception. A local ConfigModel is wired by hand, so
 * the check needs no running context. The class registry is filled first, then the model is
 * initialised, and last the level packs are compared with the parameter sets, which takes both
 * files.
 */
#include "app/ContentCheck.h"

#include "economy/dailybonus/DailyBonusModule.h"
#include "economy/economy/EconomyModule.h"
#include "framework/ads/AdsModule.h"
#include "framework/audio/AudioModule.h"
#include "framework/config/ConfigChangedSignal.h"
#include "framework/config/ConfigClasses.h"
#include "framework/config/ConfigModel.h"
#include "framework/config/IRemoteConfigService.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/settings/VibrationModule.h"
#include "framework/ui/UIModule.h"
#include "gameplay/ColorConfig.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "gameplay/scene/GameplayScene.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "progression/levelpacks/LevelPacksModule.h"
#include "services/localnotifications/LocalNotificationsModule.h"
#include "services/rater/RaterModule.h"

namespace Loom {

void CheckContent(const std::filesystem::path& contentFolder) {
    // The classes of every module that reads configuration (the modules register the same ones).
    Loomkit::Config::ConfigClasses classes;
    // This list stands apart from FrameworkContext::AddModules: a module that gains configuration
    // classes needs a line here too, or its classes are missing from this registry.
    Loomkit::UI::UIModule::RegisterConfigClasses(classes);
    Loomkit::LevelPacks::LevelPacksModule::RegisterConfigClasses(classes);
    Loomkit::Economy::EconomyModule::RegisterConfigClasses(classes);
    Loomkit::Rater::RaterModule::RegisterConfigClasses(classes);
    Loomkit::Ads::AdsModule::RegisterConfigClasses(classes);
    Loomkit::Audio::AudioModule::RegisterConfigClasses(classes);
    Loomkit::DailyBonus::DailyBonusModule::RegisterConfigClasses(classes);
    Loomkit::Localization::LocalizationModule::RegisterConfigClasses(classes);
    Loomkit::Vibration::VibrationModule::RegisterConfigClasses(classes);
    Loomkit::LocalNotifications::LocalNotificationsModule::RegisterConfigClasses(classes);

    Loomkit::Config::NullRemoteConfigService remote;
    Loomkit::Config::ConfigChangedSignal changed;
    Loomkit::Config::ConfigModel model;
    // The model is given the addresses of these locals, so they are declared before it and
    // destroyed after it.
    model.remoteConfigService = &remote;
    model.configChanged = &changed;
    model.configClasses = &classes;
    model.contentFolder = contentFolder;
    model.Init();

    (void)ColorConfigContainer::ReadFile(contentFolder / "skins/colorschemes.json");
    const auto sets = LevelGeneratorParametersJson::ReadFile(contentFolder / "levels/generator.json");
    // Needs both Init and the sets read above. A null configuration object skips the comparison.
    if (const auto* packs = model.GetConfig<Loomkit::LevelPacks::LevelPacksConfig>())
        packs->RequireParameterSets(
            ParameterSetIDs(sets),
            (contentFolder / "levels" / Loomkit::LevelPacks::LevelPacksConfig::FILE_NAME).string());
}

} // namespace Loom
