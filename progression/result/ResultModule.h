#pragma once

#include "framework/context/ContextModule.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/WindowFactory.h"
#include "progression/gameplay/ui/GameplayHud.h"

namespace Loomkit::Gameplay::UI {

// The head-up display's touch-anywhere button opens the result window of the last win.
class GameplayContinueButtonMediator : public Loomkit::UI::LoomButtonMediator<GameplayContinueButton> {
public:
    Windows::WindowFactory* windowFactory = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(windowFactory);
    }
    void OnClick() override;
    // The result window makes its own sounds.
    void PlayClickSFX() override {}
};

} // namespace Loomkit::Gameplay::UI

namespace Loomkit::Result {

// The result window's buttons, and the head-up display's button that opens it.
class ResultModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::Result
