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
    // `premultiply` false: only the region's bounds, for the whole-number path.
    PremultipliedImage(const PixelImage& image, float uMin, float uMax, float vMin, float vMax, bool premultiply)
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
        if (!premultiply)
            return;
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

// The upright case in whole numbers, separably: each source row the quad reads is filtered across
// once (into a small cache of rows), and each output row then sums its rows' filtered values. Every
// output pixel's samples (bilinear taps, several per axis when the source is shrunk) become one list
// of (texel, weight) per column and per row, the weights of a list adding up to exactly WEIGHT_ONE.
constexpr int WEIGHT_BITS = 12;
constexpr std::uint32_t WEIGHT_ONE = 1u << WEIGHT_BITS;

struct AxisTaps {
    std::vector<std::int32_t> first; // per output pixel: where its taps start in `texel`/`weight`
    std::vector<std::int32_t> texel; // relative to the region's first texel
    std::vector<std::uint32_t> weight;
};

// `at(i, s)`: the coordinate (0..1) of sample s of output pixel i.
template <typename At>
AxisTaps MakeTaps(int count, int samples, int size, int regionFirst, int regionCount, At at) {
    AxisTaps taps;
    taps.first.reserve(static_cast<std::size_t>(count) + 1);
    taps.texel.reserve(static_cast<std::size_t>(count) * samples * 2);
    taps.weight.reserve(static_cast<std::size_t>(count) * samples * 2);
    const float share = static_cast<float>(WEIGHT_ONE) / static_cast<float>(samples);
    const auto local = [&](int t) { return std::clamp(std::clamp(t, 0, size - 1) - regionFirst, 0, regionCount - 1); };
    for (int i = 0; i < count; ++i) {
        const std::size_t start = taps.texel.size();
        taps.first.push_back(static_cast<std::int32_t>(start));
        std::uint32_t total = 0;
        for (int s = 0; s < samples; ++s) {
            const Tap tap = TapAt(at(i, s), size);
            const auto second = static_cast<std::uint32_t>(std::lround(tap.t * share));
            const auto both = static_cast<std::uint32_t>(std::lround(share * static_cast<float>(s + 1))) -
                              static_cast<std::uint32_t>(std::lround(share * static_cast<float>(s)));
            const std::uint32_t firstWeight = both - std::min(both, second);
            for (const auto& [texel, weight] : {std::pair{local(tap.first), firstWeight},
                                                std::pair{local(tap.first + 1), both - firstWeight}}) {
                if (weight == 0)
                    continue;
                // Neighbouring samples often share a texel: one entry for it.
                bool merged = false;
                for (std::size_t k = start; k < taps.texel.size(); ++k)
                    if (taps.texel[k] == texel) {
                        taps.weight[k] += weight;
                        merged = true;
                        break;
                    }
                if (!merged) {
                    taps.texel.push_back(texel);
                    taps.weight.push_back(weight);
                }
                total += weight;
            }
        }
        (void)total; // the shares of the samples add up to WEIGHT_ONE by construction
    }
    taps.first.push_back(static_cast<std::int32_t>(taps.texel.size()));
    return taps;
}

void ResampleUpright(const PixelImage& source, const PremultipliedImage& region, Vector2 uvTopLeft, Vector2 acrossX,
                     Vector2 acrossY, int samplesX, int samplesY, Color tint, PixelImage& out) {
    const int width = out.width, height = out.height;
    // The region's texels premultiplied in whole numbers: colour times alpha (0..65025), alpha times 255.
    std::vector<std::uint16_t> texels(static_cast<std::size_t>(region.columns) * region.rows * 4);
    for (int y = 0; y < region.rows; ++y) {
        const std::uint8_t* p = &source.rgba[(static_cast<std::size_t>(region.y0 + y) * source.width + region.x0) * 4];
        std::uint16_t* q = &texels[static_cast<std::size_t>(y) * region.columns * 4];
        for (int x = 0; x < region.columns; ++x, p += 4, q += 4) {
            const unsigned a = p[3];
            q[0] = static_cast<std::uint16_t>(p[0] * a);
            q[1] = static_cast<std::uint16_t>(p[1] * a);
            q[2] = static_cast<std::uint16_t>(p[2] * a);
            q[3] = static_cast<std::uint16_t>(a * 255u);
        }
    }
    const AxisTaps columns = MakeTaps(width, samplesX, source.width, region.x0, region.columns, [&](int i, int s) {
        return uvTopLeft.x + acrossX.x * (static_cast<float>(i) + (static_cast<float>(s) + 0.5f) / samplesX);
    });
    const AxisTaps rows = MakeTaps(height, samplesY, source.height, region.y0, region.rows, [&](int j, int s) {
        return uvTopLeft.y + acrossY.y * (static_cast<float>(j) + (static_cast<float>(s) + 0.5f) / samplesY);
    });
    // Source rows filtered across, a few kept: consecutive output rows read mostly the same ones.
    constexpr int CACHED_ROWS = 16;
    std::vector<std::uint32_t> filtered(static_cast<std::size_t>(CACHED_ROWS) * width * 4);
    int cachedRow[CACHED_ROWS];
    std::fill_n(cachedRow, CACHED_ROWS, -1);
    const auto filteredRow = [&](int row) -> const std::uint32_t* {
        const int slot = row % CACHED_ROWS;
        std::uint32_t* into = &filtered[static_cast<std::size_t>(slot) * width * 4];
        if (cachedRow[slot] == row)
            return into;
        cachedRow[slot] = row;
        const std::uint16_t* from = &texels[static_cast<std::size_t>(row) * region.columns * 4];
        for (int i = 0; i < width; ++i) {
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (std::int32_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
                const std::uint16_t* t = from + static_cast<std::ptrdiff_t>(columns.texel[k]) * 4;
                const std::uint32_t w = columns.weight[k];
                r += t[0] * w;
                g += t[1] * w;
                b += t[2] * w;
                a += t[3] * w;
            }
            std::uint32_t* o = into + static_cast<std::ptrdiff_t>(i) * 4;
            o[0] = (r + WEIGHT_ONE / 2) >> WEIGHT_BITS;
            o[1] = (g + WEIGHT_ONE / 2) >> WEIGHT_BITS;
            o[2] = (b + WEIGHT_ONE / 2) >> WEIGHT_BITS;
            o[3] = (a + WEIGHT_ONE / 2) >> WEIGHT_BITS;
        }
        return into;
    };
    std::vector<std::uint32_t> sum(static_cast<std::size_t>(width) * 4);
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f);
    const float tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
    for (int j = 0; j < height; ++j) {
        std::fill(sum.begin(), sum.end(), 0u);
        for (std::int32_t k = rows.first[j]; k < rows.first[j + 1]; ++k) {
            const std::uint32_t* from = filteredRow(rows.texel[k]);
            const std::uint32_t w = rows.weight[k];
            for (std::size_t n = 0; n < sum.size(); ++n)
                sum[n] += from[n] * w;
        }
        std::uint8_t* row = &out.rgba[static_cast<std::size_t>(j) * width * 4];
        for (int i = 0; i < width; ++i) {
            const std::uint32_t* s = &sum[static_cast<std::size_t>(i) * 4];
            const std::uint32_t alpha = (s[3] + WEIGHT_ONE / 2) >> WEIGHT_BITS; // alpha times 255
            std::uint8_t* p = row + static_cast<std::ptrdiff_t>(i) * 4;
            if (alpha == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Back to straight alpha (colour times alpha over alpha), then tinted.
            const float inv = 1.0f / static_cast<float>(s[3]);
            p[0] = Color::ToByte(static_cast<float>(s[0]) * inv * tr);
            p[1] = Color::ToByte(static_cast<float>(s[1]) * inv * tg);
            p[2] = Color::ToByte(static_cast<float>(s[2]) * inv * tb);
            p[3] = Color::ToByte(static_cast<float>(alpha) * (1.0f / 65025.0f) * ta);
        }
    }
}

} // namespace

PixelImage ResampleTinted(const PixelImage& source, Vector2 uvTopLeft, Vector2 uvTopRight, Vector2 uvBottomLeft,
                          int width, int height, Color tint) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("ResampleTinted: the size must be positive");
    if (source.width <= 0 || source.height <= 0)
        throw std::invalid_argument("ResampleTinted: empty source");
    const Vector2 uvBottomRight = uvTopRight + uvBottomLeft - uvTopLeft;
    PixelImage out(width, height);
    const Vector2 acrossX = (uvTopRight - uvTopLeft) / static_cast<float>(width);
    const Vector2 acrossY = (uvBottomLeft - uvTopLeft) / static_cast<float>(height);
    // Not turned (the usual case): a sample's u depends only on its column and v only on its row
    // (the other axis adds exactly zero), so the image is filtered one axis after the other.
    const bool upright = acrossX.y == 0.0f && acrossY.x == 0.0f;
    const PremultipliedImage premultiplied(source,
                                           std::min({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                           std::max({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                           std::min({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}),
                                           std::max({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}),
                                           !upright);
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
    if (upright) {
        ResampleUpright(source, premultiplied, uvTopLeft, acrossX, acrossY, samplesX, samplesY, tint, out);
        return out;
    }
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = &out.rgba[static_cast<std::size_t>(j) * width * 4];
        for (int i = 0; i < width; ++i) {
            Premultiplied sum;
            for (int sy = 0; sy < samplesY; ++sy) {
                for (int sx = 0; sx < samplesX; ++sx) {
                    const Vector2 uv = sampleAt(i, sx, j, sy);
                    const Premultiplied s =
                        Bilinear(premultiplied, TapAt(uv.x, source.width), TapAt(uv.y, source.height));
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

namespace Loom {

std::optional<std::array<std::uint8_t, 4>> UniformPart(const PixelImage& source, Vector2 uvTopLeft,
                                                       Vector2 uvTopRight, Vector2 uvBottomLeft) {
    if (source.width <= 0 || source.height <= 0)
        return std::nullopt;
    const Vector2 uvBottomRight = uvTopRight + uvBottomLeft - uvTopLeft;
    const PremultipliedImage region(source, std::min({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                    std::max({uvTopLeft.x, uvTopRight.x, uvBottomLeft.x, uvBottomRight.x}),
                                    std::min({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}),
                                    std::max({uvTopLeft.y, uvTopRight.y, uvBottomLeft.y, uvBottomRight.y}), false);
    // Only small parts are looked at: a large one is rarely one colour, and looking costs.
    if (region.columns * region.rows > 64)
        return std::nullopt;
    const std::uint8_t* first = &source.rgba[(static_cast<std::size_t>(region.y0) * source.width + region.x0) * 4];
    for (int y = 0; y < region.rows; ++y) {
        const std::uint8_t* p = &source.rgba[(static_cast<std::size_t>(region.y0 + y) * source.width + region.x0) * 4];
        for (int x = 0; x < region.columns; ++x, p += 4)
            if (!std::equal(p, p + 4, first) && !(p[3] == 0 && first[3] == 0))
                return std::nullopt;
    }
    return std::array<std::uint8_t, 4>{first[0], first[1], first[2], first[3]};
}

} // namespace Loom
