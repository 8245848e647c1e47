#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/LoomView.h"
#include "framework/windows/IWindowAnimation.h"

#include <memory>

namespace Loomkit::Windows {

// How dark the dimming layer is while a window is on top.
enum class WindowFadeMode { None = 0, Fade = 1, Full = 2 };

// Base of every modal window (settings, results, quit prompt, loading indicator, …). A window is
// made from its template by the WindowFactory, shown and hidden through the WindowModel, and
// never reused: once hidden it is destroyed when its hide animation has played.
class Window : public Context::LoomView {
public:
    // While this window is on top the dimming layer catches pointer events.
    bool blockInput = true;
    WindowFadeMode fadeMode = WindowFadeMode::Fade;
    // While this window is on top a press on the dimming layer (or the back key) closes it.
    bool hideOnFadeClick = false;

    // Start the show or hide animation (made on first use) and return its duration in seconds.
    float AnimateShow();
    float AnimateHide();

    // The animation this window plays; made by GetAnimation() the first time it is needed.
    IWindowAnimation& Animation();

    // Every window, as its object is torn down (the model drops it from its stack).
    static Loom::CallbackList<Window&>& Destroyed();

protected:
    // Default: the window drops in from above and leaves downwards.
    virtual std::unique_ptr<IWindowAnimation> GetAnimation();
    virtual void OnShow() {}
    virtual void OnHide() {}
    void ViewDestroyed() override;

private:
    std::unique_ptr<IWindowAnimation> animation;
    bool initialized = false;
};

} // namespace Loomkit::Windows
