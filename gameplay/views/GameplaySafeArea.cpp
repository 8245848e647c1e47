/*
 * Works out the rectangle the board may occupy and hands it to LoomApi as an offset from a
 * reference rectangle. Store runs at creation and again in each LateUpdate, so a changed screen
 * size is picked up without any event. A callback replaces either rectangle.
 */
#include "gameplay/views/GameplaySafeArea.h"

#include "engine/app/Screen.h"
#include "framework/api/LoomApi.h"

#include <algorithm>
#include <utility>

namespace Loomkit::Api {

Loom::Rect GameplaySafeArea::ScreenSafeArea() {
    const Loom::Rect area = Loom::Screen::SafeArea();
    // The y axis is flipped: on a 1000-pixel-high screen, y 40 and height 900 give 1000 - 940 =
    // 60.
    return Inset({area.x, static_cast<float>(Loom::Screen::Height()) - (area.y + area.height), area.width, area.height},
                 Margin());
}

float GameplaySafeArea::Margin() {
    return MARGIN_SHARE * static_cast<float>(std::min(Loom::Screen::Width(), Loom::Screen::Height()));
}

Loom::Rect GameplaySafeArea::Inset(const Loom::Rect& area, float margin) {
    const auto side = [margin](float start, float length) {
        const float inner = length - 2.0f * margin;
        // With a margin of 45, length 100 leaves 10; length 80 would leave -10, so one pixel at
        // start + 39.5 is used.
        return inner >= 1.0f ? std::pair{start + margin, inner} : std::pair{start + (length - 1.0f) * 0.5f, 1.0f};
    };
    const auto [x, width] = side(area.x, area.width);
    const auto [y, height] = side(area.y, area.height);
    return {x, y, width, height};
}

Loom::Rect GameplaySafeArea::WholeScreen() {
    return {0.0f, 0.0f, static_cast<float>(Loom::Screen::Width()), static_cast<float>(Loom::Screen::Height())};
}

void GameplaySafeArea::Store() const {
    const Loom::Rect r = rectangle ? rectangle() : ScreenSafeArea();
    const Loom::Rect o = relativeTo ? relativeTo() : WholeScreen();
    LoomApi::SafeArea({r.x - o.x, r.y - o.y, r.width, r.height});
}

} // namespace Loomkit::Api
