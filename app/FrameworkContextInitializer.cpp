#include "app/FrameworkContextInitializer.h"

#include "economy/dailybonus/DailyBonusModel.h"
#include "economy/dailybonus/DailyBonusViews.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioResources.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/api/LoomApi.h"
#include "framework/config/ServiceDependencies.h"
#include "framework/tabs/TabModel.h"
#include "progression/levelpacks/LevelPacksModel.h"

namespace Loomkit::Context {

void FrameworkContextInitializer::InitializeContext() {
    analyticsService->LogEvent(Analytics::AnalyticsEvent::Standard("AppStart")
                                   .Parameter(DEPENDENCIES_PARAMETER, Config::ServiceDependencies::Check()));
    Loom::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Loom::TweenManager::Shared().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    Api::LoomApi::Init(*injectionBinder);
    // The main screen opens on the board, without a slide. A framework scene without tabs (a
    // game scene started directly) has none to show.
    if (Loom::SceneManager::FindObjectOfType<Tabs::TabContainer>(true))
        injectionBinder->GetInstance<Tabs::TabModel>().ShowTab(Tabs::TabType::Gameplay, false);
    // The level asked for, else on a player's start the current level of the progress, is loaded
    // by the gameplay flow. A game scene started directly without a level plays a generated board.
    const bool playerStart = Loom::SceneManager::FindObjectOfType<Tabs::TabContainer>(true) != nullptr;
    std::optional<Gameplay::LevelID> level = requestedLevel;
    if (!level && playerStart)
        level = injectionBinder->GetInstance<LevelPacks::LevelPacksModel>().CurrentLevel();
    if (level)
        injectionBinder->GetInstance<Gameplay::LoadGameplaySignal>().Dispatch(*level,
                                                                              Analytics::GameStartSource::AppStart);
    else if (playerStart)
        Loom::Log::Error("[App] The level packs have no level to start with");
    // Today's bonus, once the first level is on its way. Only the main interface has its window; an
    // offer without an entry to show (every remaining reward a skin the player owns) builds none.
    auto* dailyBonusModel = injectionBinder->TryGetInstance<DailyBonus::DailyBonusModel>();
    auto* windowFactory = injectionBinder->TryGetInstance<Windows::WindowFactory>();
    if (playerStart && dailyBonusModel && windowFactory && dailyBonusModel->IsAvailable() &&
        dailyBonusModel->GetReward() != nullptr)
        windowFactory->CreateWindow<DailyBonus::DailyBonusWindow, DailyBonus::DailyBonusWindowConstructor>().Show(
            DAILY_BONUS_DELAY);
    audioPlayerModel->PlayMusic(Loom::AudioResources::Load(MUSIC_CLIP), 1.0f);
}

} // namespace Loomkit::Context
