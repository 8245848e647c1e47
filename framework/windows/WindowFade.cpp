/*
 * Keeps the dimming image in step with the window stack. Refresh() is told the number of windows
 * and the top one, moves the layer, copies the top window's settings and starts a tween towards
 * the matching alpha. The tween writes through SetAlpha(), and each state change is pushed to the
 * image by ApplyToImage().
 */
#include "framework/windows/WindowFade.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Loomkit::Windows {

void WindowFade::Awake() {
    imageEnabled = false;
    catchesPointer = false;
    alpha = 0.0f;
    ApplyToImage();
}

float WindowFade::GetFadeAlpha(WindowFadeMode fadeMode) const {
    switch (fadeMode) {
    case WindowFadeMode::Fade:
        return fadeAmount;
    case WindowFadeMode::Full:
        return 1.0f;
    case WindowFadeMode::None:
        return 0.0f;
    }
    return 0.0f;
}

void WindowFade::Refresh(int windowsCount, const Window* topWindow) {
    // With three windows the index is 2: the two older windows take places 0 and 1, and the newest
    // stays above the layer.
    GameObject().SetSiblingIndex(static_cast<std::size_t>(std::max(windowsCount - 1, 0)));
    // The previous fade is stopped first, or two tweens would write the same alpha; the new one
    // starts from the current value.
    fade.Kill();
    if (windowsCount <= 0 || topWindow == nullptr) {
        // Pointer events pass through as soon as the last window goes, though the image stays
        // enabled until its fade-out completes.
        catchesPointer = false;
        fade = Loom::Tween::To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 0.0f, fadeDuration)
                   .SetTarget(this, &GameObject())
                   .SetUnscaledTime()
                   .OnComplete([this] {
                       imageEnabled = false;
                       ApplyToImage();
                   });
        ApplyToImage();
        OnHide.Dispatch();
        return;
    }
    imageEnabled = true;
    catchesPointer = topWindow->blockInput;
    hideOnClick = topWindow->hideOnFadeClick;
    fade = Loom::Tween::To([this] { return alpha; }, [this](float a) { SetAlpha(a); },
                           GetFadeAlpha(topWindow->fadeMode), fadeDuration)
               .SetTarget(this, &GameObject())
               .SetDelay(SHOW_DELAY)
               .SetUnscaledTime();
    ApplyToImage();
    OnShow.Dispatch();
}

void WindowFade::OnPointerDown(const Loom::PointerEventData&) {
    if (hideOnClick)
        OnClick.Dispatch();
}

void WindowFade::SetAlpha(float value) {
    alpha = value;
    ApplyToImage();
}

void WindowFade::ApplyToImage() {
    auto* image = GameObject().GetComponent<Loom::Image>();
    if (!image)
        return;
    image->SetAlpha(alpha);
    image->raycastTarget = catchesPointer;
    image->SetEnabled(imageEnabled);
}

} // namespace Loomkit::Windows
