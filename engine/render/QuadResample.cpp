#include "engine/render/QuadResample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Loom {

namespace {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// The part of the source a quad reads, its colour premultiplied once, so each of the many bilinear
// taps only reads. Texels outside the image repeat its edge, as the taps clamp.
struct PremultipliedImage {
    PremultipliedImage(const PixelImage& image, float uMin, float uMax, float vMin, float vMax)
        : width(image.width), height(image.height) {
        // The taps of a sample at u read columns floor(u * width - 0.5) and the one after; one more on
        // each side covers rounding.
        const auto first = [](float t, int size) {
            return std::clamp(static_cast<int>(std::floor(t * size - 0.5f)) - 1, 0, size - 1);
        };
        const auto last = [](float t, int size) {
            return std::clamp(static_cast<int>(std::floor(t * size - 0.5f)) + 2, 0, size - 1);
        };
        x0 = first(uMin, width);
        y0 = first(vMin, height);
        columns = last(uMax, width) - x0 + 1;
        rows = last(vMax, height) - y0 + 1;
        texels.resize(static_cast<std::size_t>(columns) * rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y0 + y) * width + x0 + x) * 4];
                const float a = p[3] * (1.0f / 255.0f);
                texels[static_cast<std::size_t>(y) * columns + x] = {p[0] * a, p[1] * a, p[2] * a, a};
            }
    }
    const Premultiplied& Texel(int x, int y) const {
        x = std::clamp(std::clamp(x, 0, width - 1) - x0, 0, columns - 1);
        y = std::clamp(std::clamp(y, 0, height - 1) - y0, 0, rows - 1);
        return texels[static_cast<std::size_t>(y) * columns + x];
    }

    int width, height;
    int x0 = 0, y0 = 0, columns = 0, rows = 0;
    std::vector<Premultiplied> texels;
};

// The two texels a bilinear tap reads along one axis, and the weight of the second.
struct Tap {
    int first;
    float t;
};

Tap TapAt(float coordinate, int size) {
    const float x = coordinate * size - 0.5f;
    const float floored = std::floor(x);
    return {static_cast<int>(floored), x - floored};
}

Premultiplied Bilinear(const PremultipliedImage& image, Tap across, Tap down) {
    const int x0 = across.first, y0 = down.first;
    const float tx = across.t, ty = down.t;
    const Premultiplied &a = image.Texel(x0, y0), &b = image.Texel(x0 + 1, y0);
    const Premultiplied &c = image.Texel(x0, y0 + 1), &d = image.Texel(x0 + 1, y0 + 1);
    const auto mix = [&](float pa, float pb, float pc, float pd) {
        return (pa * (1 - tx) + pb * tx) * (1 - ty) + (pc * (1 - tx) + pd * tx) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

} // namespace

PixelImage ResampleTinted(const PixelImage& source, Vector2 uvTopLeft, Vector2 uvTopRight, Vector2 uvBottomLeft,
                          int width, int height, Color tint) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("ResampleTinted: the size must be positive");
    if (source.width <= 0 || source.height <= 0)
        throw std::invalid_argument("ResampleTinted: empty source");
    const Vector2 uvBottomRight = uvTopRight + uvBottomLeft - uvTopLeft;
    const PremultipliedImage premultiplied(source,
                                           std::min({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                           std::max({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                           std::min({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}),
                                           std::max({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}));
    PixelImage out(width, height);
    const Vector2 acrossX = (uvTopRight - uvTopLeft) / static_cast<float>(width);
    const Vector2 acrossY = (uvBottomLeft - uvTopLeft) / static_cast<float>(height);
    // Source texels covered by one output pixel, along each output axis.
    const float footprintX = std::hypot(acrossX.x * source.width, acrossX.y * source.height);
    const float footprintY = std::hypot(acrossY.x * source.width, acrossY.y * source.height);
    // One bilinear sample per pixel until the source is shrunk to less than two thirds.
    const int samplesX = std::clamp(static_cast<int>(std::lround(footprintX)), 1, 4);
    const int samplesY = std::clamp(static_cast<int>(std::lround(footprintY)), 1, 4);
    const float weight = 1.0f / static_cast<float>(samplesX * samplesY);
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f);
    const float tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
    const auto sampleAt = [&](int i, int sx, int j, int sy) {
        const float px = i + (sx + 0.5f) / samplesX, py = j + (sy + 0.5f) / samplesY;
        return uvTopLeft + acrossX * px + acrossY * py;
    };
    // Not turned (the usual case): a sample's u depends only on its column and v only on its row
    // (the other axis adds exactly zero), so the taps are worked out once per column and per row.
    const bool upright = acrossX.y == 0.0f && acrossY.x == 0.0f;
    std::vector<Tap> columnTaps, rowTaps;
    if (upright) {
        for (int i = 0; i < width; ++i)
            for (int sx = 0; sx < samplesX; ++sx)
                columnTaps.push_back(TapAt(sampleAt(i, sx, 0, 0).x, source.width));
        for (int j = 0; j < height; ++j)
            for (int sy = 0; sy < samplesY; ++sy)
                rowTaps.push_back(TapAt(sampleAt(0, 0, j, sy).y, source.height));
    }
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = &out.rgba[static_cast<std::size_t>(j) * width * 4];
        for (int i = 0; i < width; ++i) {
            Premultiplied sum;
            for (int sy = 0; sy < samplesY; ++sy) {
                for (int sx = 0; sx < samplesX; ++sx) {
                    Premultiplied s;
                    if (upright) {
                        s = Bilinear(premultiplied, columnTaps[static_cast<std::size_t>(i) * samplesX + sx],
                                     rowTaps[static_cast<std::size_t>(j) * samplesY + sy]);
                    } else {
                        const Vector2 uv = sampleAt(i, sx, j, sy);
                        s = Bilinear(premultiplied, TapAt(uv.x, source.width), TapAt(uv.y, source.height));
                    }
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            }
            const float a = sum.a * weight;
            std::uint8_t* p = row + i * 4;
            if (a <= 0.0f) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Back to straight alpha, then tinted.
            const float inv = 1.0f / sum.a;
            p[0] = Color::ToByte(sum.r * inv / 255.0f * tr);
            p[1] = Color::ToByte(sum.g * inv / 255.0f * tg);
            p[2] = Color::ToByte(sum.b * inv / 255.0f * tb);
            p[3] = Color::ToByte(a * ta);
        }
    }
    return out;
}

} // namespace Loom
