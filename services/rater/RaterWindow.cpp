/*
 * Handles the rate button: the click is logged first, then passed to the model.
 */
#include "services/rater/RaterWindow.h"

#include "framework/analytics/AnalyticsEvent.h"
#include "services/rater/RaterModel.h"

namespace Loomkit::Rater {

void RateButtonMediator::Inject(Context::Injector& inject) {
    // This override replaces the base version, so the base's own injection has to be called
    // explicitly.
    LoomButtonMediator::Inject(inject);
    inject(raterModel)(analyticsService);
}

void RateButtonMediator::OnClick() {
    analyticsService->LogEvent(Analytics::AnalyticsEvent::Standard("RateClick"));
    raterModel->RateClicked();
}

} // namespace Loomkit::Rater
