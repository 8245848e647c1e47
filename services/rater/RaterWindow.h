#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/LoomMediator.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/Window.h"

namespace Loomkit::Rater {

class RaterModel;

// Asks the player to rate the game in the store.
class RaterWindow : public Windows::Window {};

// Opens the store page and never asks again.
class RateButton : public UI::LoomButton {};

class RateButtonMediator : public UI::LoomButtonMediator<RateButton> {
public:
    RaterModel* raterModel = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override;
    void OnClick() override;
};

} // namespace Loomkit::Rater
