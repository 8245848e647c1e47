#include "economy/dailybonus/DailyBonusModule.h"

#include "economy/dailybonus/DailyBonusModel.h"
#include "economy/dailybonus/DailyBonusViews.h"
#include "engine/scene/SceneManager.h"
#include "framework/config/ConfigClasses.h"

namespace Loomkit::DailyBonus {

void DailyBonusModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<DailyBonusConfig>("DailyBonusConfig");
}

void DailyBonusModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<DailyBonusModel>();
    // The main scene's factory; a scene without the main interface (a level started directly) has none.
    if (auto* factory = Loom::SceneManager::FindObjectOfType<DailyBonusRewardFactory>(true))
        injectionBinder->BindValue(*factory);
    mediationBinder->Bind<ClaimDailyBonusButton>().To<ClaimDailyBonusButtonMediator>();
}

} // namespace Loomkit::DailyBonus
