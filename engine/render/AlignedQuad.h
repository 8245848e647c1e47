#pragma once

#include "engine/render/RenderDevice.h"

#include <optional>

namespace Loom {

// A quad whose corners all sit on the corners of its bounding rectangle (within rounding): the
// corners that show the texture's top-left, top-right and bottom-left, and the rectangle in whole pixels.
struct AlignedQuad {
    const RenderVertex *topLeft, *topRight, *bottomLeft;
    int x, y, width, height;
};

// The four corners of a quad as a screen-aligned rectangle (rounded to the nearest pixel edges), or
// nullopt when it is turned by anything but quarter turns or is no rectangle.
std::optional<AlignedQuad> AlignQuad(const RenderVertex* corners);

// Whether the six indices from `at` on are a quad as drawings send them, (a, b, c), (a, c, d), inside
// `vertexCount`; its corners a, b, c, d go to `corners`.
bool QuadAt(std::span<const int> indices, std::size_t at, std::size_t vertexCount, int corners[4]);

} // namespace Loom
