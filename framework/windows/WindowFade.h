#pragma once

#include "engine/base/CallbackList.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/windows/Window.h"

namespace Loomkit::Windows {

// The dimming layer: a full-screen image (an Image on the same object), a child of the window layer, kept directly below the
// newest window so that every window under it is dimmed together with the screens. It is
// hidden (disabled, transparent) while no window is shown.
class WindowFade : public Loom::Component, public Loom::IPointerDownHandler {
public:
    static constexpr float SHOW_DELAY = 0.1f;

    float fadeDuration = 0.15f;
    // Alpha of the `Fade` mode.
    float fadeAmount = 0.5f;

    Loom::CallbackList<> OnShow;
    Loom::CallbackList<> OnHide;
    Loom::CallbackList<> OnClick;
    // Copied from the top window's hideOnFadeClick.
    bool hideOnClick = false;

    // Places the layer below the newest window and fades to the top window's mode, or out
    // when no window is left.
    void Refresh(int windowsCount, const Window* topWindow);
    float GetFadeAlpha(WindowFadeMode fadeMode) const;

    // What the image shows now.
    bool ImageEnabled() const { return imageEnabled; }
    bool CatchesPointer() const { return catchesPointer; }
    float Alpha() const { return alpha; }

    void OnPointerDown(const Loom::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void SetAlpha(float value);
    void ApplyToImage();

    bool imageEnabled = false;
    bool catchesPointer = false;
    float alpha = 0.0f;
    Loom::Tween fade;
};

} // namespace Loomkit::Windows
