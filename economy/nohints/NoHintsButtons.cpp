/*
 * Handles the two choices of the no-hints window. A click on the ad button logs an event and
 * dispatches the ad request; the answer arrives later through adComplete, where a finished hint ad
 * adds a hint and the window is hidden. The market button logs, switches the tab and hides the
 * window at once.
 */
#include "economy/nohints/NoHintsButtons.h"

#include "framework/api/LoomApi.h"
#include "framework/analytics/AnalyticsEvent.h"

namespace Loomkit::NoHints {

Analytics::AnalyticsEvent LevelEvent(const char* eventName) {
    const auto& level = Api::LoomApi::currentLevel;
    return std::move(Analytics::AnalyticsEvent::Standard(eventName)
                         .Parameter("packID", level.first)
                         .Parameter("levelID", level.second));
}

void WatchAdButtonMediator::OnRegister() {
    LoomButtonMediator::OnRegister();
    completeConnection = Context::SignalConnection(*adComplete, [this](Ads::AdResultData data) { OnAdComplete(data); });
    updateHandle = view->OnUpdate.Add([this] { RefreshInteractable(); });
    // Sets the right state at once instead of waiting for the view's first update.
    RefreshInteractable();
}

void WatchAdButtonMediator::RefreshInteractable() {
    const bool ready = adsModel->CanShow(Ads::AdPlacement::Hints, false);
    // This runs every frame, so the view is touched only when readiness has changed.
    if (ready != view->Interactable())
        view->SetInteractable(ready);
}

void WatchAdButtonMediator::OnClick() {
    analyticsService->LogEvent(LevelEvent("WatchAdClick"));
    // The window stays open while the ad plays; its end closes it.
    tryShowAd->Dispatch(Ads::AdPlacement::Hints);
}

void WatchAdButtonMediator::OnAdComplete(const Ads::AdResultData& data) {
    // Hiding the window does not depend on this check: an ad that ends without Finished adds no
    // hint but still closes it.
    if (data.placement == Ads::AdPlacement::Hints && data.result == Ads::AdResult::Finished)
        economyModel->AddHint();
    windowModel->Hide(view->parentWindow);
}

void GoToMarketButtonMediator::OnClick() {
    analyticsService->LogEvent(LevelEvent("GoToMarketClick"));
    showTab->Dispatch(Tabs::TabType::Marketplace);
    windowModel->Hide(view->parentWindow);
}

} // namespace Loomkit::NoHints
