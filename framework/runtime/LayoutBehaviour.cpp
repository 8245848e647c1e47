/*
 * Compares the screen size with the stored one late in each frame and refreshes on a difference.
 */
#include "framework/runtime/LayoutBehaviour.h"

#include "engine/app/Screen.h"

namespace Loomkit::Runtime {

void LayoutBehaviour::LateUpdate() {
    const int screenWidth = Loom::Screen::Width();
    const int screenHeight = Loom::Screen::Height();
    if (screenWidth == width && screenHeight == height)
        return;
    // Runs before the new size is stored, so an override still finds the old one in `width` and
    // `height`.
    RefreshLayout();
    width = screenWidth;
    height = screenHeight;
}

} // namespace Loomkit::Runtime
