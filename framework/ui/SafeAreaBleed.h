#pragma once

#include "framework/runtime/LayoutBehaviour.h"

namespace Loomkit::Utils::UI {

// On a child of a `SafeArea`: stretches its rectangle back out over the whole screen, past the
// parent's insets (a dimming layer or a touch catcher that belongs to a safe-area frame but must
// reach the screen's edges). Under any other parent it simply stretches over the parent. Refreshes
// on the first frame and after every resolution change, as the `SafeArea` above it does.
class SafeAreaBleed : public Runtime::LayoutBehaviour {
public:
    void RefreshLayout() override;
};

} // namespace Loomkit::Utils::UI
