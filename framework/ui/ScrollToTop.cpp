/*
 * Waits in a routine, then moves the scroll view to its top.
 */
#include "framework/ui/ScrollToTop.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace Loomkit::Utils::UI {

void ScrollToTop::Start() {
    StartRoutine(ScrollRoutine());
}

Loom::Routine ScrollToTop::ScrollRoutine() {
    co_await Loom::WaitForSeconds(delay);
    // Looked up after the wait; without a scroll view nothing happens. Normalized y 1 is the top.
    if (auto* scroll = GetComponent<Loom::ScrollRect>())
        scroll->SetNormalizedPosition({0.0f, 1.0f});
}

} // namespace Loomkit::Utils::UI
