#pragma once

#include "economy/economy/EconomyModel.h"
#include "engine/base/CallbackList.h"
#include "framework/ads/AdsSignals.h"
#include "framework/ads/IAdsModel.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/CloseWindowButton.h"
#include "framework/windows/WindowModel.h"

namespace Loomkit::NoHints {

// Watch a rewarded ad for one hint. Interactable only while an ad is ready.
class WatchAdButton : public Windows::CloseWindowButton {
public:
    // Every frame, for the mediator's readiness check.
    Loom::CallbackList<> OnUpdate;

protected:
    void Update() override { OnUpdate.Dispatch(); }
};

// Go to the marketplace tab instead.
class GoToMarketButton : public Windows::CloseWindowButton {};

// The level in play goes with every event of the window; it is the facade's, which the
// gameplay flow keeps (the flow itself sits above the economy).
class WatchAdButtonMediator : public UI::LoomButtonMediator<WatchAdButton> {
public:
    Economy::EconomyModel* economyModel = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    Ads::TryShowAdSignal* tryShowAd = nullptr;
    Ads::AdCompleteSignal* adComplete = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    Ads::IAdsModel* adsModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(economyModel)(windowModel)(tryShowAd)(adComplete)(analyticsService)(adsModel);
    }

    void OnRegister() override;
    void OnClick() override;

private:
    void OnAdComplete(const Ads::AdResultData& data);
    void RefreshInteractable();

    Context::SignalConnection completeConnection;
    Loom::Connection updateHandle;
};

class GoToMarketButtonMediator : public UI::LoomButtonMediator<GoToMarketButton> {
public:
    Tabs::ShowTabSignal* showTab = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(showTab)(windowModel)(analyticsService);
    }
    void OnClick() override;
};

// "version", "date", then the level in play: the parameters every event of this window carries.
Analytics::AnalyticsEvent LevelEvent(const char* eventName);

} // namespace Loomkit::NoHints
