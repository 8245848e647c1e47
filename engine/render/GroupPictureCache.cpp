#include "engine/render/GroupPictureCache.h"

#include <algorithm>
#include <cmath>

namespace Loom {

void GroupPictureCache::BeginFrame() {
    ++frame;
    std::erase_if(pictures, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame; });
}

std::size_t GroupPictureCache::Count() const {
    return static_cast<std::size_t>(std::count_if(pictures.begin(), pictures.end(),
                                                  [](const auto& entry) { return !entry.second.pixels.empty(); }));
}

std::size_t GroupPictureCache::Bytes() const {
    std::size_t total = 0;
    for (const auto& [key, picture] : pictures)
        total += picture.pixels.size() * sizeof(std::uint32_t);
    return total;
}

void GroupPictureCache::Draw(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                             std::span<const GeometryBatch> batches, float alpha) {
    if (Color::ToByte(alpha) == 0)
        return;
    // What the group draws now, positions relative to its top-left.
    thread_local std::vector<TextureId> textures;
    thread_local std::vector<std::size_t> counts;
    thread_local std::vector<RenderVertex> corners;
    textures.clear();
    counts.clear();
    corners.clear();
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const GeometryBatch& batch : batches) {
        if (batch.indexCount == 0)
            continue;
        if (painter.ChangesByItself(batch.texture)) {
            // What it shows may change while the quads stay: never kept.
            pictures.erase(group);
            painter.DrawFaded(group, vertices, indices, batches, alpha);
            return;
        }
        textures.push_back(batch.texture);
        counts.push_back(batch.indexCount);
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[i])];
            corners.push_back(v);
            xMin = std::min(xMin, v.position.x);
            yMin = std::min(yMin, v.position.y);
            xMax = std::max(xMax, v.position.x);
            yMax = std::max(yMax, v.position.y);
        }
    }
    if (corners.empty())
        return;
    const Vector2 anchor{xMin, yMin};
    for (RenderVertex& v : corners)
        v.position = v.position - anchor;
    // A picture covers every pixel a corner can reach once snapped, and one more on each side.
    const Vector2 extent{xMax - xMin, yMax - yMin};
    if (!(extent.x < 16384.0f && extent.y < 16384.0f) ||
        (std::ceil(extent.x) + 3) * (std::ceil(extent.y) + 3) * 4 > static_cast<float>(budget / 2)) {
        pictures.erase(group); // too big to keep
        painter.DrawFaded(group, vertices, indices, batches, alpha);
        return;
    }

    Picture& picture = pictures[group];
    // Corners that moved relative to the others by a pixel or more, or show another colour or texture
    // part (a moved group's corners differ by rounding only: parts that snap themselves to whole
    // pixels move by whole pixels while the group moves by fractions). Triangles come in threes.
    const bool sameBatches = picture.lastFrame + 1 == frame && picture.textures == textures && picture.counts == counts;
    picture.lastFrame = frame;
    std::size_t changed = 0;
    float boxX0 = INFINITY, boxY0 = INFINITY, boxX1 = -INFINITY, boxY1 = -INFINITY;
    if (sameBatches) {
        for (std::size_t t = 0; t + 3 <= corners.size(); t += 3) {
            bool same = true;
            for (std::size_t i = t; i < t + 3; ++i) {
                const RenderVertex &a = corners[i], &b = picture.corners[i];
                same = same && a.color == b.color && a.uv == b.uv && std::abs(a.position.x - b.position.x) < 1.0f &&
                       std::abs(a.position.y - b.position.y) < 1.0f;
            }
            if (same)
                continue;
            changed += 3;
            // What the triangle covered and covers now.
            for (std::size_t i = t; i < t + 3; ++i)
                for (const Vector2 p : {corners[i].position, picture.corners[i].position}) {
                    boxX0 = std::min(boxX0, p.x);
                    boxY0 = std::min(boxY0, p.y);
                    boxX1 = std::max(boxX1, p.x);
                    boxY1 = std::max(boxY1, p.y);
                }
        }
    }
    if (!sameBatches || changed > 0) {
        picture.textures = textures;
        picture.counts = counts;
        picture.corners = corners;
    }
    // The corners as the picture's pixels, drawn where they were relative to the picture when it was
    // made (so what is drawn again meets what is kept).
    const Vector2 offset =
        picture.pixels.empty()
            ? Vector2{}
            : anchor - picture.anchor + Vector2{static_cast<float>(picture.x), static_cast<float>(picture.y)};
    const bool fits =
        !picture.pixels.empty() && picture.anchor.x - static_cast<float>(picture.x) >= 1.0f &&
        picture.anchor.y - static_cast<float>(picture.y) >= 1.0f &&
        picture.anchor.x - static_cast<float>(picture.x) + extent.x < static_cast<float>(picture.width - 1) &&
        picture.anchor.y - static_cast<float>(picture.y) + extent.y < static_cast<float>(picture.height - 1);
    if (!sameBatches || changed * 2 > corners.size()) {
        // Seen for the first time or changing all over (growing): drawn the ordinary way. Once it
        // comes back mostly unchanged, a picture is made.
        picture.pixels.clear();
        painter.DrawFaded(group, vertices, indices, batches, alpha);
        return;
    }
    if (changed > 0 && !fits)
        picture.pixels.clear(); // grown past its picture: made again
    if (picture.pixels.empty()) {
        const int x = static_cast<int>(std::floor(xMin)) - 1, y = static_cast<int>(std::floor(yMin)) - 1;
        picture.x = x;
        picture.y = y;
        picture.width = static_cast<int>(std::ceil(xMax)) + 2 - x;
        picture.height = static_cast<int>(std::ceil(yMax)) + 2 - y;
        picture.anchor = anchor;
        picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        painter.Paint(picture.pixels, picture.width, picture.height, vertices, indices, batches,
                      {static_cast<float>(x), static_cast<float>(y)}, {0, 0, picture.width, picture.height});
    } else if (changed > 0) {
        // A few parts changed (a button in the window pressed): only their part of the picture is
        // drawn again.
        const Vector2 toPicture =
            picture.anchor - Vector2{static_cast<float>(picture.x), static_cast<float>(picture.y)};
        const int bx0 = std::max(0, static_cast<int>(std::floor(boxX0 + toPicture.x)) - 1);
        const int by0 = std::max(0, static_cast<int>(std::floor(boxY0 + toPicture.y)) - 1);
        const int bx1 = std::min(picture.width, static_cast<int>(std::ceil(boxX1 + toPicture.x)) + 2);
        const int by1 = std::min(picture.height, static_cast<int>(std::ceil(boxY1 + toPicture.y)) + 2);
        if (bx1 > bx0 && by1 > by0)
            painter.Paint(picture.pixels, picture.width, picture.height, vertices, indices, batches, offset,
                          {bx0, by0, bx1 - bx0, by1 - by0});
    }

    // The picture moved as the group did, to whole pixels; faded by scaling each pixel's alpha: the
    // straight colours then blend as the group would at that opacity.
    const int left = picture.x + static_cast<int>(std::lround(anchor.x - picture.anchor.x));
    const int top = picture.y + static_cast<int>(std::lround(anchor.y - picture.anchor.y));
    if (!painter.Blend(picture.pixels, picture.width, picture.height, left, top, Color::ToByte(alpha))) {
        pictures.erase(group);
        painter.DrawFaded(group, vertices, indices, batches, alpha);
    }
}

} // namespace Loom
