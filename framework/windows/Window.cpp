/*
 * Plays a window's show and hide through one animation made on first use, and announces its
 * teardown on a list shared by all windows.
 */
#include "framework/windows/Window.h"

#include "framework/windows/WindowAnimations.h"

namespace Loomkit::Windows {

IWindowAnimation& Window::Animation() {
    if (!initialized) {
        animation = GetAnimation();
        // An override may return null; the empty animation then stands in, so the dereference
        // below holds and both durations are 0.
        if (!animation)
            animation = std::make_unique<EmptyWindowAnimation>();
        initialized = true;
    }
    return *animation;
}

float Window::AnimateShow() {
    const float duration = Animation().Show();
    OnShow();
    return duration;
}

float Window::AnimateHide() {
    const float duration = Animation().Hide();
    OnHide();
    return duration;
}

Loom::CallbackList<Window&>& Window::Destroyed() {
    static Loom::CallbackList<Window&> destroyed;
    return destroyed;
}

void Window::ViewDestroyed() {
    Destroyed().Dispatch(*this);
}

std::unique_ptr<IWindowAnimation> Window::GetAnimation() {
    return std::make_unique<DefaultWindowAnimation>(*this);
}

} // namespace Loomkit::Windows
