/*
 * Holds the screen's size, density and optional safe area in one shared static, and tells
 * listeners when the size really changes.
 */
#include "engine/app/Screen.h"

#include <stdexcept>

namespace Loom {

Screen::Data& Screen::State() {
    static Data data;
    return data;
}

Rect Screen::SafeArea() {
    const Data& d = State();
    const Rect whole{0.0f, 0.0f, static_cast<float>(d.width), static_cast<float>(d.height)};
    // Clipped at each call, so an override set earlier still fits after the screen shrinks.
    return d.safeArea ? d.safeArea->Intersection(whole) : whole;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetSize: the size must be positive");
    Data& d = State();
    if (d.width == width && d.height == height)
        return;
    // Both sides are stored before dispatching, so listeners never read a half-updated size.
    d.width = width;
    d.height = height;
    d.resized.Dispatch(width, height);
}

void Screen::SetDpi(std::optional<float> dpi) {
    State().dpi = dpi && *dpi > 0.0f ? *dpi : DEFAULT_DPI;
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    if (area && (area->width < 0.0f || area->height < 0.0f))
        throw std::invalid_argument("Screen::SetSafeAreaOverride: negative size");
    State().safeArea = area;
}

} // namespace Loom
