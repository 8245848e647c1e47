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
    // Stops a show still waiting for the layout: it runs on the shared runner and would read this
    // animation after its window (which owns it) is gone.
    ~DefaultWindowAnimation() override;
    DefaultWindowAnimation(const DefaultWindowAnimation&) = delete;
    DefaultWindowAnimation& operator=(const DefaultWindowAnimation&) = delete;

    // How the window leaves: by default it lifts a little before it falls; a window that leaves
    // for the next screen falls straight (InCubic).
    Loom::Ease hideEase = Loom::Ease::InBack;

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
    // The show waiting for the layout; Hide() stops it, so a closed window never drops in.
    Loom::RoutineHandle showing;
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
