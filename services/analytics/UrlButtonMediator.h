#pragma once

#include "engine/base/CallbackList.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomMediator.h"
#include "framework/ui/UrlButton.h"

namespace Loomkit::Analytics {

// Logs "UrlButtonClick" with the button's address each time a link button is clicked.
class UrlButtonMediator : public Context::LoomMediator<Utils::UI::UrlButton> {
public:
    IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override { inject(analyticsService); }

    void OnRegister() override;

private:
    Loom::Connection clickHandle;
};

} // namespace Loomkit::Analytics
