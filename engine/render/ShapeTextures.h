#pragma once

#include "engine/render/PixelImage.h"

#include <string_view>

namespace Loom {

// The shapes a puzzle board is drawn with. Each is generated once at start as a white
// anti-aliased image (coverage in alpha), then tinted when drawn.
enum class Shape { Disc, Ring, RoundedSquare, Square, Star, Arrow, Strip };

inline constexpr Shape AllShapes[] = {Shape::Disc, Shape::Ring,  Shape::RoundedSquare, Shape::Square,
                                      Shape::Star, Shape::Arrow, Shape::Strip};

std::string_view ToString(Shape shape);

// Generation sizes and proportions. Shapes fill their image edge to edge, so a sprite of
// world size 1 covers exactly one unit.
struct ShapeTextures {
    // Side of the square images in pixels; large enough that linear filtering keeps edges smooth
    // when a cell fills a good part of the screen.
    static constexpr int SIZE = 128;
    // Ring line width as a share of the diameter.
    static constexpr float RING_THICKNESS = 0.12f;
    // Rounded square corner radius as a share of the side.
    static constexpr float CORNER_RADIUS = 0.22f;
    // Star: five points, inner radius as a share of the outer one.
    static constexpr int STAR_POINTS = 5;
    static constexpr float STAR_INNER_RATIO = 0.45f;

    // The strip image is a capsule twice as long as it is high: a half disc at each end around a
    // straight middle of one height, so a strip of any length is drawn as cap + stretched middle + cap.
    static constexpr int STRIP_LENGTH = 2 * SIZE;

    // Image of one shape, `size` pixels high (the strip is twice as wide). The arrow points to +x
    // (right); the strip runs along x.
    static PixelImage Generate(Shape shape, int size = SIZE);
};

} // namespace Loom
