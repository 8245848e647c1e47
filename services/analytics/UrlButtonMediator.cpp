/*
 * Subscribes to a link button's clicks and reads the address when the click happens, not when the
 * mediator registers.
 */
#include "services/analytics/UrlButtonMediator.h"

#include "framework/analytics/AnalyticsEvent.h"

namespace Loomkit::Analytics {

void UrlButtonMediator::OnRegister() {
    clickHandle = view->OnClick.Add(
        [this] { analyticsService->LogEvent(AnalyticsEvent::Standard("UrlButtonClick").Parameter("url", view->url)); });
}

} // namespace Loomkit::Analytics
