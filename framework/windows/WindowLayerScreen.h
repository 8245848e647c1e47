#pragma once

namespace Loom {
class SceneObject;
}

namespace Loomkit::Windows {

class WindowFactory;

// The layer the windows open in, over everything else in `canvas`: windows come to rest in the
// middle of the safe area, the dimming behind them covers the whole screen. Returns the window
// factory, for the features' window templates.
WindowFactory& BuildWindowLayer(Loom::SceneObject& canvas);

} // namespace Loomkit::Windows
