#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/windows/IWindowAnimation.h"

#include <string>

namespace Loom {
class CanvasGroup;
class RectTransform;
} // namespace Loom

namespace Loomkit::Windows {

class Window;

// Drops the window in from above (overshooting into place, fading in) and lets it leave
// downwards. Interface elements scale uniformly, so the window is not stretched on the way.
class DefaultWindowAnimation : public IWindowAnimation {
public:
    static constexpr float DURATION = 0.3f;
    static constexpr float OVERSHOOT = 2.0f;

    explicit DefaultWindowAnimation(Window& window);

    Loom::Weak<Loom::RectTransform> rect;
    Loom::Weak<Loom::RectTransform> parentRect;
    Loom::Weak<Loom::CanvasGroup> group;
    std::string goName;

    float Show() override;
    float Hide() override;
    // (parent height + window height) / 2: just out of sight above or below.
    float OffscreenDistance() const;

private:
    Loom::Routine ShowAfterLayout();
    Loom::Weak<Window> window;
    // Set by Hide(): a show still waiting for the layout then never starts.
    bool hiding = false;
};

// Fades the window's group in and out.
class FadeWindowAnimation : public IWindowAnimation {
public:
    static constexpr float DURATION = 0.2f;

    explicit FadeWindowAnimation(Window& window);
    Loom::Weak<Loom::CanvasGroup> group;

    float Show() override;
    float Hide() override;
};

} // namespace Loomkit::Windows
