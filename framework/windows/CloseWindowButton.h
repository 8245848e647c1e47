#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowModel.h"

namespace Loomkit::Windows {

// A button that closes its window: the one set in `parentWindow`, else the nearest window
// above the button (found once the button has started).
class CloseWindowButton : public UI::LoomButton {
public:
    Window* parentWindow = nullptr;

protected:
    void Start() override;
};

class CloseWindowButtonMediator : public UI::LoomButtonMediator<CloseWindowButton> {
public:
    WindowModel* windowModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(windowModel);
    }
    void OnClick() override { windowModel->Hide(view->parentWindow); }
};

} // namespace Loomkit::Windows
