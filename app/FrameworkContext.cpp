/*
 * Lists the application's feature modules in the order in which they join the context.
 * FrameworkContextInitializer runs after them and fetches the tab model, the level packs model,
 * the load signal and others from the binder, so what it asks for has to be bound by a module in
 * this list.
 */
#include "app/FrameworkContext.h"

#include "economy/dailybonus/DailyBonusModule.h"
#include "economy/economy/EconomyModule.h"
#include "economy/marketplace/MarketplaceModule.h"
#include "economy/nohints/NoHintsModule.h"
#include "framework/audio/AudioModule.h"
#include "framework/config/ConfigModule.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/quit/QuitGame.h"
#include "framework/settings/SettingsModule.h"
#include "framework/settings/VibrationModule.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/tabs/TabModule.h"
#include "framework/ui/UIModule.h"
#include "framework/windows/WindowModule.h"
#include "progression/gameplay/GameplayModule.h"
#include "progression/levelpacks/LevelPacksModule.h"
#include "progression/levelpackscreens/LevelPackLocked.h"
#include "progression/levelpackscreens/LevelPackScreensModule.h"
#include "progression/result/ResultModule.h"
#include "framework/ads/AdsModule.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/cloudsave/CloudSaveModule.h"
#include "services/localnotifications/LocalNotificationsModule.h"
#include "services/backtogame/BackToGameModule.h"
#include "services/deeplinks/DeepLinksModule.h"
#include "services/ftue/FTUEModel.h"
#include "services/rater/RaterModule.h"

namespace Loomkit::Context {

// The trailing numbers are not call positions, because two modules carry none: AudioModule is
// marked 24 but is the 26th call. A module added here that reads configuration also belongs in
// CheckContent, which keeps its own list.
void FrameworkContext::AddModules() {
    Add<Config::ConfigModule>();         // 1: configuration objects become injectable first
    Add<Windows::WindowModule>();        // 2
    Add<LevelPacks::LevelPacksModule>(); // 3
    // The pack screens' factories and mediators, beside the models of LevelPacksModule.
    Add<LevelPacks::LevelPackScreensModule>();
    Add<Gameplay::GameplayModule>();               // 4
    Add<UI::UIModule>();                           // 5
    Add<Tabs::TabModule>();                        // 6
    Add<Result::ResultModule>();                   // 7
    Add<Startup::AsyncLoaderModule>();             // 8
    Add<Economy::EconomyModule>();                 // 9
    Add<Marketplace::MarketplaceModule>();         // 10
    Add<Settings::SettingsModule>();               // 11
    Add<LevelPackLocked::LevelPackLockedModule>(); // 12
    Add<NoHints::NoHintsModule>();                 // 13
    Add<BackToGame::BackToGameModule>();           // 14
    // The initializer looks up the daily bonus model with TryGetInstance, so start-up goes on
    // without the bonus window when none is bound.
    Add<DailyBonus::DailyBonusModule>();           // 15
    Add<QuitGame::QuitGameModule>();               // 16
    Add<Vibration::VibrationModule>();             // 17
    Add<FTUE::FTUEModule>();                       // 18
    Add<LocalNotifications::LocalNotificationsModule>(); // 19
    Add<DeepLinks::DeepLinksModule>();             // 20
    Add<Rater::RaterModule>();                     // 21
    Add<Localization::LocalizationModule>();       // 22
    Add<Ads::AdsModule>();                         // 23
    // The cloud save's hooks and the sync folder, once the models it merges into are bound.
    Add<CloudSave::CloudSaveModule>();
    // The initializer has an AudioPlayerModel injected and starts the music through it as its
    // final step.
    Add<Audio::AudioModule>();                     // 24
    // Last here is still ahead of the initializer, whose first step logs "AppStart" through the
    // injected analytics service.
    Add<Analytics::AnalyticsModule>(); // 25: last
}

} // namespace Loomkit::Context
