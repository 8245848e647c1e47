#include "engine/render/QuadResample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Loom {

namespace {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Texel(const PixelImage& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const float a = p[3] * (1.0f / 255.0f);
    return {p[0] * a, p[1] * a, p[2] * a, a};
}

Premultiplied Bilinear(const PixelImage& image, float u, float v) {
    const float x = u * image.width - 0.5f, y = v * image.height - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const Premultiplied a = Texel(image, x0, y0), b = Texel(image, x0 + 1, y0);
    const Premultiplied c = Texel(image, x0, y0 + 1), d = Texel(image, x0 + 1, y0 + 1);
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
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = &out.rgba[static_cast<std::size_t>(j) * width * 4];
        for (int i = 0; i < width; ++i) {
            Premultiplied sum;
            for (int sy = 0; sy < samplesY; ++sy) {
                for (int sx = 0; sx < samplesX; ++sx) {
                    const float px = i + (sx + 0.5f) / samplesX, py = j + (sy + 0.5f) / samplesY;
                    const Vector2 uv = uvTopLeft + acrossX * px + acrossY * py;
                    const Premultiplied s = Bilinear(source, uv.x, uv.y);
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
