#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/context/ContextModule.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowFactory.h"

namespace Loomkit::QuitGame {

// The quit prompt.
class QuitGameWindow : public Windows::Window {};

// Opens the quit prompt.
class TryQuitGameButon : public UI::LoomButton {};
class TryQuitGameButtonMediator : public UI::LoomButtonMediator<TryQuitGameButon> {
public:
    Windows::WindowFactory* windowFactory = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(windowFactory);
    }
    void OnClick() override { windowFactory->CreateWindow<QuitGameWindow>().Show(); }
};

// Ends the application (after the frame; what is waiting to be saved is written on the way out).
class CloseAppButton : public UI::LoomButton {};
class CloseAppButtonMediator : public UI::LoomButtonMediator<CloseAppButton> {
public:
    void OnClick() override;
};

class QuitGameModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::QuitGame
