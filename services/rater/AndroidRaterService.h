#pragma once

#include "framework/context/Injector.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"
#include "services/rater/IRaterService.h"
#include "services/rater/RaterConfig.h"

namespace Loomkit::Rater {

// The prompt as a window of the game; a rate button opens the store page through the
// application's link opener (a headless run only logs the address).
class AndroidRaterService : public IRaterService {
public:
    // The loaded scene's factory, looked up when the prompt shows (a context without windows has none).
    Windows::WindowFactory* windowFactory = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    RaterConfig* raterConfig = nullptr;
    void Inject(Context::Injector& inject) { inject(windowModel)(raterConfig); }

    void ShowRater() override;
    void RateClicked() override;
};

} // namespace Loomkit::Rater
