/*
 * Connects signals to the commands that log them and makes AnalyticsModel the application's
 * IAnalyticsService. Initialize asks the container for that same instance and adds the built-in
 * service to it, so it depends on MapBindings having run first.
 */
#include "services/analytics/AnalyticsModule.h"

#include "framework/api/GameplaySignals.h"
#include "framework/tabs/TabType.h"
#include "framework/windows/WindowSignals.h"
#include "services/analytics/AnalyticsCommands.h"
#include "framework/analytics/AnalyticsModel.h"
#include "framework/analytics/EngineAnalyticsService.h"
#include "services/analytics/ServiceAnalyticsCommands.h"
#include "services/analytics/UrlButtonMediator.h"
#include "services/backtogame/BackToGameModel.h"
#include "services/deeplinks/DeepLinksSignals.h"
#include "services/analytics/WindowAnalyticsCommands.h"

namespace Loomkit::Analytics {

void AnalyticsModule::MapBindings() {
    injectionBinder->BindSingleton<IAnalyticsService, AnalyticsModel>();
    // Signal-driven events, in the order of the catalogue.
    BindSignalToCommand<Gameplay::GameplayLoadedSignal, GameStartAnalyticsCommand>();
    BindSignalToCommand<Gameplay::GameplayWonSignal, GameEndAnalyticsCommand>();
    // Four commands listen to WindowShownSignal. Each compares the window's exact type with its
    // own, so one shown window logs at most one of these events, and a class derived from a listed
    // window logs none.
    BindSignalToCommand<Windows::WindowShownSignal, RaterWindowShowAnalyticsCommand>();
    BindSignalToCommand<Windows::WindowShownSignal, DailyBonusWindowAnalyticsCommand>();
    BindSignalToCommand<Windows::WindowShownSignal, SettingsWindowAnalyticsCommand>();
    BindSignalToCommand<BackToGame::ShowBackToGameSignal, BackToGameAnalyticsCommand>();
    BindSignalToCommand<Windows::WindowShownSignal, NoHintsWindowShowAnalyticsCommand>();
    BindSignalToCommand<Ads::AdShownSignal, AdShownAnalyticsCommand>();
    BindSignalToCommand<Ads::AdCompleteSignal, AdCompleteAnalyticsCommand>();
    BindSignalToCommand<DeepLinks::DeepLinkInitializedSignal, DeepLinkInitializedAnalyticsCommand>();
    BindSignalToCommand<DeepLinks::DeepLinkCalledSignal, DeepLinkCallbackAnalyticsCommand>();
    BindSignalToCommand<LocalNotifications::NotificationClickedSignal, NotificationClickedAnalyticsEvent>();
    BindSignalToCommand<Tabs::TabShowingSignal, TabChangeAnalyticsCommand>();
    mediationBinder->Bind<Utils::UI::UrlButton>().To<UrlButtonMediator>();
}

void AnalyticsModule::Initialize() {
    // AddService is called on the concrete model, hence the cast. Being a reference cast, it
    // throws std::bad_cast if IAnalyticsService is ever bound to a class that is not an
    // AnalyticsModel.
    auto& model = dynamic_cast<AnalyticsModel&>(GetInstance<IAnalyticsService>());
    // Ownership of the service is handed to the model. Events marked DontLogTo with this service's
    // ID, such as "GameStart" and "TabChange", are meant to bypass it.
    model.AddService(std::make_unique<EngineAnalyticsService>());
}

} // namespace Loomkit::Analytics
