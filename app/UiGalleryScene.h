#pragma once

namespace Loom {

class Scene;

// "ui-gallery": every kind of interface element on one screen, a living reference for whoever
// builds screens next and the scene the toolkit's end-to-end tests drive: buttons (idle, held down,
// disabled), toggles, texts in several alignments and sizes (wrapping, best fit, cut), a progress bar
// and a radial fill, the icons, and a scroll view of 150 items in a grid.
// Names to tap or look up in a dump: "Play", "Pressed", "Disabled", "SoundToggle", "VibrationToggle",
// "Item 1" .. "Item 150" (inside "Gallery/Scroll/Viewport/Content"), "Progress", "Icons/<icon name>".
void BuildUiGalleryScene(Scene& scene);

namespace UiGallery {
inline constexpr int ITEM_COUNT = 150;
} // namespace UiGallery

} // namespace Loom
