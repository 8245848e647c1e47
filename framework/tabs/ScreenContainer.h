#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/runtime/LayoutBehaviour.h"

namespace Loomkit::Tabs {

// A row of screens, each one screen wide, that slides to show one of them.
class ScreenContainer : public Runtime::LayoutBehaviour {
public:
    static constexpr float SLIDE_BASE_DURATION = 0.25f;
    static constexpr float SLIDE_DURATION_PER_SCREEN = 0.1f;

    // The screen shown or being slid to; -1 before the first.
    int currentIndex = -1;
    Loom::CallbackList<int> OnTransitionComplete;

    // False (and nothing happens) when `index` is already current.
    bool ShowScreen(int index, bool animate);
    // Stops a running slide where it is and slides from there to `index`.
    void TransitionScreen(int index, bool animate);
    void RefreshLayout() override;

    bool IsSliding() const { return slide.IsActive(); }
    // The row's horizontal offset in interface units (0 shows the first screen).
    float Offset() const;
    // The width of one screen: the width of the interface the container belongs to.
    float ScreenWidth() const;
    float ScreenHeight() const;

private:
    void SetOffset(float x);
    Loom::Tween slide;
};

} // namespace Loomkit::Tabs
