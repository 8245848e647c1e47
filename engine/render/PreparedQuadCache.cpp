/*
 * Draws an axis-aligned, single-tint quad from an image already resampled to its exact pixel size,
 * so a quad that comes back is copied instead of resampled. A texture takes part only while its
 * source pixels are held here, from KeepSource until Forget. Draw remembers a quad at first sight
 * and prepares an image when it returns soon enough, which relies on BeginFrame being called once
 * per frame. A false result leaves the quad to the caller.
 */
#include "engine/render/PreparedQuadCache.h"

#include "engine/render/AlignedQuad.h"
#include "engine/render/QuadResample.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace Loom {

namespace {

// Straight RGBA bytes to 0xAARRGGBB pixels, rows `pitch` bytes apart.
void WriteArgb(const PixelImage& image, void* pixels, int pitch) {
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = image.rgba.data() + static_cast<std::ptrdiff_t>(y) * image.width * 4;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * pitch);
        // Bytes 11 22 33 44 (hex, R G B A) become 0x44112233.
        for (int x = 0; x < image.width; ++x, from += 4)
            to[x] = std::uint32_t{from[3]} << 24 | std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | from[2];
    }
}

} // namespace

std::size_t PreparedQuadCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::uint64_t>{}(std::uint64_t{key.texture} << 32 | key.tint);
    const auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(static_cast<std::uint64_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
    for (float f : key.uv)
        mix(std::bit_cast<std::uint32_t>(f));
    return h;
}

// emplace leaves an existing entry alone, so new pixels for a known texture take effect only after
// Forget.
void PreparedQuadCache::KeepSource(TextureId texture, PixelImage rgba) {
    sources.emplace(texture, std::move(rgba));
}

void PreparedQuadCache::Forget(TextureId texture) {
    // Draw needs a source before it records anything, so a texture without one has no other
    // entries to drop.
    if (!sources.erase(texture))
        return;
    std::erase_if(seenOnce, [texture](const auto& entry) { return entry.first.texture == texture; });
    for (auto p = prepared.begin(); p != prepared.end();) {
        if (p->first.texture == texture) {
            bytes -= p->second.bytes;
            p = prepared.erase(p);
        } else {
            ++p;
        }
    }
}

// A quad first seen in frame 7 is still remembered in frame 8 and dropped when frame 9 begins.
// Prepared images do not age here; they stay until Forget or Evict.
void PreparedQuadCache::BeginFrame() {
    ++frame;
    // A quad last seen before the frame just ended is drawn the ordinary way should it come back,
    // so remembering it any longer serves nothing.
    std::erase_if(seenOnce, [this](const auto& entry) { return entry.second + 1 < frame; });
}

bool PreparedQuadCache::Draw(TextureId texture, const RenderVertex* c, const std::function<void()>& flushPending) {
    const auto source = sources.find(texture);
    if (source == sources.end())
        return false;
    // The key holds one tint, so quads with a colour gradient cannot be represented.
    if (!(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color))
        return false;
    const std::optional<AlignedQuad> aligned = AlignQuad(c);
    if (!aligned)
        return false;
    const RenderVertex *topLeft = aligned->topLeft, *topRight = aligned->topRight, *bottomLeft = aligned->bottomLeft;
    const int x0 = aligned->x, y0 = aligned->y, w = aligned->width, h = aligned->height;
    // Must come before the size check, where a negative size cast to size_t would turn huge.
    if (w <= 0 || h <= 0)
        return true; // nothing to draw
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > budget / 4)
        return false; // too big to keep; drawn the ordinary way
    const Color tint = c[0].color;
    // Position is left out, so a quad that moves without changing size reuses its image.
    const Key key{texture,
                  std::uint32_t{Color::ToByte(tint.r)} << 24 | std::uint32_t{Color::ToByte(tint.g)} << 16 |
                      std::uint32_t{Color::ToByte(tint.b)} << 8 | Color::ToByte(tint.a),
                  w,
                  h,
                  {topLeft->uv.x, topLeft->uv.y, topRight->uv.x, topRight->uv.y, bottomLeft->uv.x, bottomLeft->uv.y}};
    auto it = prepared.find(key);
    if (it == prepared.end()) {
        // Tints that round to the same bytes share a key, so the image is made from the rounded
        // tint and does not depend on which of them came first.
        const Color byteTint =
            Color::FromRGBA8(key.tint >> 24, key.tint >> 16 & 255, key.tint >> 8 & 255, key.tint & 255);
        // Only quads that come back in the next frame are worth keeping; the others are drawn once
        // through the scratch image, resampled the same way, so a quad looks the same either way.
        const auto [seen, isNew] = seenOnce.try_emplace(key, frame);
        // Seen in frame 7 and again in frame 8, 7 + 1 < 8 is false and the quad gets prepared. A
        // second identical quad within the same frame is prepared as well.
        if (isNew || seen->second + 1 < frame) {
            seen->second = frame;
            if (const auto uniform = UniformPart(source->second, topLeft->uv, topRight->uv, bottomLeft->uv)) {
                // One colour all over (a stretched middle): filled, not resampled.
                const std::uint32_t a = Color::ToByte((*uniform)[3] / 255.0f * byteTint.a);
                const std::uint32_t pixel = a << 24 |
                                            std::uint32_t{Color::ToByte((*uniform)[0] / 255.0f * byteTint.r)} << 16 |
                                            std::uint32_t{Color::ToByte((*uniform)[1] / 255.0f * byteTint.g)} << 8 |
                                            Color::ToByte((*uniform)[2] / 255.0f * byteTint.b);
                if (a == 0)
                    return true;
                return painter.DrawOnce(x0, y0, w, h, flushPending, [&](void* pixels, int pitch) {
                    for (int y = 0; y < h; ++y)
                        std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * pitch),
                                    w, pixel);
                });
            }
            const PixelImage image =
                ResampleTinted(source->second, topLeft->uv, topRight->uv, bottomLeft->uv, w, h, byteTint);
            return painter.DrawOnce(x0, y0, w, h, flushPending,
                                    [&](void* pixels, int pitch) { WriteArgb(image, pixels, pitch); });
        }
        // The key leaves seenOnce before Prepare, so if that fails the next attempt counts as a
        // first sight again.
        seenOnce.erase(seen);
        const PixelImage image =
            ResampleTinted(source->second, topLeft->uv, topRight->uv, bottomLeft->uv, w, h, byteTint);
        std::unique_ptr<QuadPainter::Image> made = painter.Prepare(image);
        if (made == nullptr)
            return false;
        it = prepared.emplace(key, Prepared{std::move(made), image.rgba.size(), 0}).first;
        bytes += image.rgba.size();
    }
    it->second.lastUse = ++useCounter;
    // Earlier geometry still waiting has to go out first, or it would land on top of this copy.
    flushPending();
    painter.Copy(*it->second.image, x0, y0, w, h);
    if (bytes > budget)
        Evict();
    return true;
}

// Frees the least recently used images down to three quarters of the budget, so that the next new
// image does not trigger another eviction at once. The image just drawn has the highest lastUse
// and comes last in line.
void PreparedQuadCache::Evict() {
    // The renderer may have queued draws that still read the images, so they are drawn out before any
    // is freed.
    painter.Flush();
    std::vector<std::pair<std::uint64_t, Key>> order;
    order.reserve(prepared.size());
    for (const auto& [key, entry] : prepared)
        order.emplace_back(entry.lastUse, key);
    // Compares the use counter alone, as Key needs no ordering; each use gets its own number, so
    // there are no ties.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [use, key] : order) {
        if (bytes <= budget / 4 * 3)
            break;
        const auto it = prepared.find(key);
        bytes -= it->second.bytes;
        prepared.erase(it);
    }
}

} // namespace Loom
