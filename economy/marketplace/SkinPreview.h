#pragma once

#include "engine/render/PixelImage.h"
#include "gameplay/ColorConfig.h"

#include <memory>
#include <string>

namespace Loom {
class UiSprite;
}

namespace Loomkit::Marketplace {

// A skin's picture drawn from its colour scheme: a small solved board (the scheme's background,
// its cells, five paths in its first colours), so every scheme has a true preview without
// authored artwork.
class SkinPreview {
public:
    // Pixels a side: the preview shows at 88 canvas units, and a phone's canvas scale rarely passes 1.5.
    static constexpr int SIZE = 128;
    // Previews drawn in one frame at most: each takes about half a millisecond.
    static constexpr int PER_FRAME = 2;
    static constexpr int CELLS = 5;

    static Loom::PixelImage Draw(const ColorConfig& scheme, int size = SIZE);
    // The preview of the scheme named `skinID` in the content's schemes, drawn once and shared;
    // none when no scheme has that name.
    static std::shared_ptr<Loom::UiSprite> Sprite(const std::string& skinID);
    // The preview when it is drawn already, else none.
    static std::shared_ptr<Loom::UiSprite> Cached(const std::string& skinID);
    // Whether another preview may be drawn in this frame (and counts it when so).
    static bool TakeFrameBudget();
    // The schemes previews are drawn from (the content's by default; tests give their own).
    static void UseSchemes(std::shared_ptr<const ColorConfigContainer> schemes);
};

} // namespace Loomkit::Marketplace
