/*
 * Switches the back key handling on and off with the dimming layer's OnShow and OnHide, and turns
 * a back press into the layer's OnClick. It therefore takes the same closing path as a press on
 * the layer.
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
        shown = fade->OnShow.Add([this] { SetEnabled(true); });
        hidden = fade->OnHide.Add([this] { SetEnabled(false); });
    }
}

void WindowFadeBackHandler::OnDestroy() {
    if (WindowFade* fade = Fade()) {
        fade->OnShow.Remove(shown);
        fade->OnHide.Remove(hidden);
    }
    BackHandler::OnDestroy();
}

void WindowFadeBackHandler::Back() {
    WindowFade* fade = Fade();
    if (fade && fade->hideOnClick)
        fade->OnClick.Dispatch();
}

} // namespace Loomkit::Windows
