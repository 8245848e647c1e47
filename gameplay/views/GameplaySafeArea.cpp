#include "gameplay/views/GameplaySafeArea.h"

#include "engine/app/Screen.h"
#include "framework/api/LoomApi.h"

namespace Loomkit::Api {

Loom::Rect GameplaySafeArea::ScreenSafeArea() {
    const Loom::Rect area = Loom::Screen::SafeArea();
    return {area.x, static_cast<float>(Loom::Screen::Height()) - (area.y + area.height), area.width, area.height};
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
