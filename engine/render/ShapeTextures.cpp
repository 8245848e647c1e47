/*
 * Builds white images whose alpha comes from a signed distance: negative inside the shape, zero on
 * its edge, positive outside. Generate chooses the distance function for a shape, and Rasterize
 * evaluates it at every pixel centre. Disc, ring and strip measure from a circle or its axis, the
 * two squares use BoxDistance, and star and arrow use PolygonDistance.
 */
#include "engine/render/ShapeTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Loom {

namespace {

struct P {
    float x, y;
};

// Signed distance from p to a closed polygon (negative inside), in the polygon's units.
float PolygonDistance(P p, const std::vector<P>& v) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const P e{v[j].x - v[i].x, v[j].y - v[i].y};
        const P w{p.x - v[i].x, p.y - v[i].y};
        // Share of the way from v[i] to v[j] of the edge point nearest p, clamped to stay on the
        // edge. Neighbouring points must differ, or this divides by zero.
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const P b{w.x - e.x * t, w.y - e.y * t};
        // Distances stay squared in the loop, so one square root at the end is enough.
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
// corners. With halves of 64 and radius 28, the point (64, 64) gives hypot(28, 28) - 28, about
// 11.6, so the corner lies outside.
float BoxDistance(P p, float halfX, float halfY, float radius) {
    const float qx = std::abs(p.x) - halfX + radius;
    const float qy = std::abs(p.y) - halfY + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The min term is below zero only within the shrunk box, where the first term is 0.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::vector<P> StarPolygon(float outer) {
    std::vector<P> points;
    const int n = ShapeTextures::STAR_POINTS;
    const float inner = outer * ShapeTextures::STAR_INNER_RATIO;
    // Outer and inner points alternate; with five star points they are 36 degrees apart.
    for (int i = 0; i < 2 * n; ++i) {
        // First point straight up.
        const float angle = std::numbers::pi_v<float> * 0.5f + std::numbers::pi_v<float> * i / n;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// Fills an image from a signed distance in pixels (centre-origin coordinates, y up).
template <typename Distance> PixelImage Rasterize(int width, int height, Distance distance) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In a 128-pixel square, pixel (0, 0) has its centre at (-63.5, 63.5).
            const P p{x + 0.5f - width * 0.5f, height * 0.5f - (y + 0.5f)};
            // A one-pixel linear ramp centred on the edge approximates the covered share of the pixel.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            std::uint8_t* px = image.At(x, y);
            // Transparent pixels are white too, so filtering straight alpha does not blend dark
            // colour into the edges.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

} // namespace

std::string_view ToString(Shape shape) {
    switch (shape) {
    case Shape::Disc:
        return "Disc";
    case Shape::Ring:
        return "Ring";
    case Shape::RoundedSquare:
        return "RoundedSquare";
    case Shape::Square:
        return "Square";
    case Shape::Star:
        return "Star";
    case Shape::Arrow:
        return "Arrow";
    case Shape::Strip:
        return "Strip";
    }
    throw std::invalid_argument("ToString: unknown Shape");
}

PixelImage ShapeTextures::Generate(Shape shape, int size) {
    if (size < 2)
        throw std::invalid_argument("ShapeTextures::Generate: size must be at least 2 pixels");
    const float r = size * 0.5f;
    switch (shape) {
    case Shape::Disc:
        return Rasterize(size, size, [r](P p) { return std::hypot(p.x, p.y) - r; });
    case Shape::Ring: {
        // At size 128 half the line is 7.68, so its middle runs at radius 56.32 and its outer edge
        // at 64, the image border.
        const float half = size * RING_THICKNESS * 0.5f;
        return Rasterize(size, size, [r, half](P p) { return std::abs(std::hypot(p.x, p.y) - (r - half)) - half; });
    }
    case Shape::RoundedSquare:
        return Rasterize(size, size, [r, size](P p) { return BoxDistance(p, r, r, size * CORNER_RADIUS); });
    case Shape::Square:
        return Rasterize(size, size, [r](P p) { return BoxDistance(p, r, r, 0.0f); });
    case Shape::Star: {
        const auto polygon = StarPolygon(r);
        return Rasterize(size, size, [&polygon](P p) { return PolygonDistance(p, polygon); });
    }
    case Shape::Arrow: {
        const std::vector<P> polygon{{r, 0.0f}, {-r, r}, {-r, -r}};
        return Rasterize(size, size, [&polygon](P p) { return PolygonDistance(p, polygon); });
    }
    case Shape::Strip: {
        // Comes to size / 2: at size 64 the straight part spans -32 to 32 and the caps of radius
        // 32 reach the ends at -64 and 64.
        const float halfStraight = (2 * size - size) * 0.5f;
        return Rasterize(2 * size, size, [r, halfStraight](P p) {
            const float along = std::max(std::abs(p.x) - halfStraight, 0.0f);
            return std::hypot(along, p.y) - r;
        });
    }
    }
    throw std::invalid_argument("ShapeTextures::Generate: unknown Shape");
}

} // namespace Loom
