#include "app/FrameworkContext.h"

#include "framework/audio/AudioModule.h"
#include "framework/config/ConfigModule.h"
#include "framework/ui/UIModule.h"
#include "gameplay/levelpacks/LevelPacksModule.h"

namespace Loomkit::Context {

void FrameworkContext::AddModules() {
    Add<Config::ConfigModule>();         // 1: configuration objects become injectable first
    Add<LevelPacks::LevelPacksModule>(); // 3
    Add<UI::UIModule>();                 // 5
    Add<Audio::AudioModule>();           // 24
    // 2 WindowModule, 4 GameplayModule, 6 TabModule, 7 ResultModule,
    // 8 AsyncLoaderModule, 9 EconomyModule, 10 MarketplaceModule, 11 SettingsModule,
    // 12 LevelPackLockedModule, 13 NoHintsModule, 14 BackToGameModule, 15 DailyBonusModule,
    // 16 QuitGameModule, 17 VibrationModule, 18 FTUEModule, 19 LocalNotificationsModule,
    // 20 DeepLinksModule, 21 RaterModule, 22 LocalizationModule, 23 AdsModule,
    // 25 AnalyticsModule: added here, in this order, as their features join the build.
}

} // namespace Loomkit::Context
