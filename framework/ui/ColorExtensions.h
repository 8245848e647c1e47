#pragma once

#include "engine/base/Color.h"

namespace Loomkit::Utils::Extensions {

class ColorExtensions {
public:
    static constexpr Loom::Color WithAlpha(Loom::Color color, float alpha) { return color.WithAlpha(alpha); }
    // Replaces the alpha of anything drawn with a colour (an interface graphic, a sprite).
    template <typename Drawing> static void SetAlpha(Drawing& graphic, float alpha) {
        graphic.SetColor(graphic.GetColor().WithAlpha(alpha));
    }
};

} // namespace Loomkit::Utils::Extensions
