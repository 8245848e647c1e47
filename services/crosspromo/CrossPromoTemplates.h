#pragma once

#include "framework/windows/WindowFactory.h"
#include "services/crosspromo/CrossPromoTypes.h"

#include <string>

namespace Loom {
class SceneObject;
}

namespace Loomkit::CrossPromo {

// How the promoted games' pictures are built: a banner placed in a screen and the full window.
struct CrossPromoTemplates {
    // A banner of `placement` filling `parent`: the picture, pressable, named "CrossPromo<placement>".
    static Loom::SceneObject& Banner(Loom::SceneObject& parent, CrossPromoPlacement placement);
    // The full window: the game's large picture (pressed, it opens the game's link) and a close button.
    static Windows::WindowTemplate Window();
};

} // namespace Loomkit::CrossPromo
