#pragma once

#include "engine/base/Vector.h"

#include <cstdint>
#include <vector>

namespace Loom {

// An axis-aligned rectangle in a drawing's local space with the texture coordinates of its
// corners: x from xMin to xMax maps u from uMin to uMax, likewise y to v. (v runs down the image
// while y runs up, so v of yMax is the smaller one.)
struct LocalQuad {
    float xMin, xMax, yMin, yMax;
    float uMin, uMax, vTop, vBottom;
};

// How a strip ends at its far end (its start is always round).
enum class StripEnd { Round, Arrow };

// Order of drawings through one camera: by sorting order, then by depth (a larger world z is
// nearer the camera, so it is drawn later, on top), then by creation order (older first).
struct DrawOrder {
    int sortingOrder = 0;
    float z = 0.0f;
    std::uint64_t creation = 0;
    bool operator<(const DrawOrder& o) const {
        if (sortingOrder != o.sortingOrder)
            return sortingOrder < o.sortingOrder;
        if (z != o.z)
            return z < o.z;
        return creation < o.creation;
    }
};

namespace DrawGeometry {

// A sprite of `size` whose `pivot` (0..1 across, from the lower-left) sits at the local origin.
LocalQuad Sprite(Vector2 size, Vector2 pivot = {0.5f, 0.5f});

// Arrow heads are this many strip widths long and wide.
inline constexpr float ARROW_HEAD_SCALE = 2.0f;

// A strip of constant `width` from the local origin along +x: its spine runs from x = 0 to x =
// `length`, with round caps of radius width/2 around both spine ends (a capsule), or with an
// arrow head ending exactly at `length`. `wipe` (0..1) erases that share of the strip's drawn
// extent from its start, so 0 draws it whole and 1 draws nothing. Uses the capsule image of
// ShapeTextures (caps in its outer quarters) and, for the head, the arrow image; quads of the
// head come last and carry `arrowHead`.
struct StripQuad {
    LocalQuad quad;
    bool arrowHead = false;
};
std::vector<StripQuad> Strip(float length, float width, float wipe, StripEnd end = StripEnd::Round);

// Drops everything of `quad` left of x = `fromX`, cutting its texture coordinates in step.
// Returns false when nothing is left.
bool ClipLeft(LocalQuad& quad, float fromX);

} // namespace DrawGeometry

} // namespace Loom
