#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/LoomButton.h"

namespace Loomkit::UI {

// A switch: `background` takes activeColor or inactiveColor and the knob (`button`) slides between
// its authored x (off) and the mirrored x (on), squashing as it goes. With `toggleOnClick` a click
// flips it by itself, after the OnClick callbacks have run (so mediators see the state before the
// click); otherwise whoever listens decides and calls SetActive. Set the fields while building the
// object; the state shows at once when the toggle is created, changes animate.
class LoomToggle : public LoomButton {
public:
    static constexpr float SWITCH_DURATION = 0.25f;
    static constexpr float SQUASH_DURATION = 0.125f;
    static constexpr float SQUASH_X = 1.2f;
    static constexpr float SQUASH_Y = 0.8f;

    Loom::Color activeColor = Loom::Color::White();
    Loom::Color inactiveColor = Loom::Color::White();
    // Either may be destroyed before the toggle; it then animates what is left.
    Loom::Weak<Loom::Image> background;
    // The knob's rectangle.
    Loom::Weak<Loom::RectTransform> button;
    bool toggleOnClick = false;
    // The knob's x (anchored position) at creation: where it rests when off.
    float startX = 0.0f;
    bool isActive = false;

    bool IsActive() const { return isActive; }
    void HandleClick();
    // Changes the state and animates to it; the current state changes nothing.
    void SetActive(bool active);
    void SetActiveColor(Loom::Color color);
    // Finishes any running switch animation, then animates background and knob to the state.
    void Refresh();
    // Shows the state at once, without animating (how the toggle first appears).
    void ShowState();

    // In an interface dump: "isOn" besides the button's fields.
    void DumpState(Loom::UiDumpFields& fields) const override;

protected:
    void ViewAwake() override;
    void OnEnable() override { handlesClicks = true; }
    void OnDisable() override { handlesClicks = false; }
    void AfterClick() override;

private:
    void FinishAnimations();
    bool handlesClicks = false;
};

} // namespace Loomkit::UI
