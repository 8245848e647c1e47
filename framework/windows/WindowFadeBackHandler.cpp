/*
 * Lets the back key act as a click on the dimming layer, enabling itself through that layer's
 * OnShow and OnHide.
 */
#include "framework/windows/WindowFadeBackHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/windows/WindowFade.h"

namespace Loomkit::Windows {

WindowFade* WindowFadeBackHandler::Fade() const {
    return GameObject().GetComponent<WindowFade>();
}

void WindowFadeBackHandler::Awake() {
    if (WindowFade* fade = Fade()) {
        KeepConnection(fade->OnShow.Add([this] { SetEnabled(true); }));
        KeepConnection(fade->OnHide.Add([this] { SetEnabled(false); }));
    }
}

void WindowFadeBackHandler::Back() {
    WindowFade* fade = Fade();
    // OnClick is where WindowModel listens to hide the top window; without hideOnClick nothing is
    // dispatched.
    if (fade && fade->hideOnClick)
        fade->OnClick.Dispatch();
}

} // namespace Loomkit::Windows
