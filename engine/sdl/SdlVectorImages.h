#pragma once

#include "engine/ui/VectorImages.h"

namespace Loom {

// SVG files rasterised by SDL_image at the asked pixel size. Needs IMG_Init.
class SdlVectorImages final : public VectorImages {
public:
    PixelImage Rasterise(const std::string& svgPath, int width, int height) override;
};

} // namespace Loom
