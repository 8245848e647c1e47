/*
 * Gathers a canvas frame's geometry into one vertex list, one index list and a sequence of
 * batches, then hands them to the render device. Shapes are cut to the current clip rectangle as
 * they are added, so the clip must be set beforehand. Consecutive additions with the same texture
 * share a batch. A group is a range of batches, and both its ends force a new batch so that none
 * straddles the boundary. Submit replays the batches in order, sending a group's range in one
 * call.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Loom {
namespace {

RenderVertex Lerp(const RenderVertex& a, const RenderVertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// One Sutherland-Hodgman step: keeps the part of `in` where side(v) >= 0.
template <typename Side>
void ClipAgainst(const std::vector<RenderVertex>& in, std::vector<RenderVertex>& out, Side side) {
    // `in` and `out` must be different vectors, since the output is emptied before the input is
    // read.
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RenderVertex& a = in[i];
        // The last vertex pairs with the first to close the polygon. An empty input skips the
        // loop, so there is no modulo by zero.
        const RenderVertex& b = in[(i + 1) % n];
        const float da = side(a.position), db = side(b.position);
        if (da >= 0.0f)
            out.push_back(a);
        // The edge crosses the border, so da and db differ and the division is defined. With da =
        // 3 and db = -1 the new vertex lies at t = 0.75.
        if ((da >= 0.0f) != (db >= 0.0f))
            out.push_back(Lerp(a, b, da / (da - db)));
    }
}

} // namespace

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    groups.clear();
    groupOpen = false;
    newBatch = false;
    clip.reset();
    quads = 0;
}

UiMesh::Batch& UiMesh::BatchFor(TextureId texture) {
    // Only the last batch is compared: textures A, B, A give three batches, because joining the
    // two A's would change the drawing order. The new batch starts at the current index count, so
    // callers must ask for it before they push indices, and after clipping has left something to
    // draw.
    if (batches.empty() || batches.back().texture != texture || newBatch)
        batches.push_back({texture, indices.size(), 0});
    newBatch = false;
    return batches.back();
}

void UiMesh::AddQuad(TextureId texture, const Rect& pixels, const UvRect& uv, Color color) {
    float x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.width, y1 = pixels.y + pixels.height;
    float u0 = uv.uMin, u1 = uv.uMax, v0 = uv.vTop, v1 = uv.vBottom;
    // Written as negations so that NaN coordinates are rejected along with empty rectangles.
    if (!(x1 > x0) || !(y1 > y0) || color.a <= 0.0f)
        return;
    if (clip) {
        // Cut the rectangle and its texture coordinates in step.
        const float cx0 = clip->x, cy0 = clip->y, cx1 = clip->x + clip->width, cy1 = clip->y + clip->height;
        const float w = x1 - x0, h = y1 - y0;
        const float nx0 = std::max(x0, cx0), nx1 = std::min(x1, cx1), ny0 = std::max(y0, cy0), ny1 = std::min(y1, cy1);
        if (!(nx1 > nx0) || !(ny1 > ny0))
            return;
        const float du = u1 - u0, dv = v1 - v0;
        // A quad from x = 0 to 100 with u from 0 to 1, clipped at 25, starts at u = 0.25. The sums
        // start from uv and the uncut x0 and y0, so those corners may be replaced only afterwards.
        u0 = uv.uMin + du * (nx0 - x0) / w;
        u1 = uv.uMin + du * (nx1 - x0) / w;
        v0 = uv.vTop + dv * (ny0 - y0) / h;
        v1 = uv.vTop + dv * (ny1 - y0) / h;
        x0 = nx0, x1 = nx1, y0 = ny0, y1 = ny1;
    }
    Batch& batch = BatchFor(texture);
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{x0, y0}, color, {u0, v0}});
    vertices.push_back({{x1, y0}, color, {u1, v0}});
    vertices.push_back({{x1, y1}, color, {u1, v1}});
    vertices.push_back({{x0, y1}, color, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
    batch.indexCount += 6;
    ++quads;
}

void UiMesh::AddTriangles(TextureId texture, std::span<const RenderVertex> source, std::span<const int> sourceIndices) {
    // Both checks run over the complete input before the first triangle goes in, so a throw leaves
    // the mesh as it was.
    if (sourceIndices.size() % 3 != 0)
        throw std::invalid_argument("UiMesh::AddTriangles: " + std::to_string(sourceIndices.size()) +
                                    " indices are not whole triangles");
    for (const int index : sourceIndices)
        if (index < 0 || static_cast<std::size_t>(index) >= source.size())
            throw std::out_of_range("UiMesh::AddTriangles: vertex index " + std::to_string(index) + " is outside the " +
                                    std::to_string(source.size()) + " vertices");
    for (std::size_t i = 0; i < sourceIndices.size(); i += 3)
        AddClippedTriangle(texture, source[static_cast<std::size_t>(sourceIndices[i])],
                           source[static_cast<std::size_t>(sourceIndices[i + 1])],
                           source[static_cast<std::size_t>(sourceIndices[i + 2])]);
}

void UiMesh::AddClippedTriangle(TextureId texture, const RenderVertex& a, const RenderVertex& b,
                                const RenderVertex& c) {
    polygon.assign({a, b, c});
    if (clip) {
        const Rect r = *clip;
        // The passes swap the two scratch buffers. Their number is even, so the result ends in
        // `polygon`, which is also where the unclipped case leaves it.
        ClipAgainst(polygon, clipped, [&](Vector2 p) { return p.x - r.x; });
        ClipAgainst(clipped, polygon, [&](Vector2 p) { return r.x + r.width - p.x; });
        ClipAgainst(polygon, clipped, [&](Vector2 p) { return p.y - r.y; });
        ClipAgainst(clipped, polygon, [&](Vector2 p) { return r.y + r.height - p.y; });
    }
    // A triangle wholly outside ends up empty; returning here keeps it from opening a batch.
    if (polygon.size() < 3)
        return;
    Batch& batch = BatchFor(texture);
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    // A triangle cut by straight borders stays convex, so a fan from its first vertex covers it:
    // five vertices give 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<int>(i));
        indices.push_back(base + static_cast<int>(i) + 1);
        batch.indexCount += 3;
    }
}

void UiMesh::BeginGroup(std::uint64_t key, float alpha) {
    if (groupOpen)
        throw std::logic_error("UiMesh::BeginGroup: a group is open already");
    // The end is provisional until EndGroup sets it.
    groups.push_back({key, alpha, batches.size(), batches.size()});
    groupOpen = true;
    newBatch = true;
}

void UiMesh::EndGroup() {
    if (!groupOpen)
        throw std::logic_error("UiMesh::EndGroup: no group is open");
    groupOpen = false;
    newBatch = true;
    Group& group = groups.back();
    group.batchEnd = batches.size();
    // Dropped so that Submit does not send a group without batches.
    if (group.batchEnd == group.firstBatch)
        groups.pop_back(); // nothing in it
}

void UiMesh::Submit(RenderDevice& device) const {
    if (groupOpen)
        throw std::logic_error("UiMesh::Submit: a group is still open");
    // Indices are relative to the whole vertex list; each batch is sent with the vertices it uses.
    thread_local std::vector<int> local;
    auto group = groups.begin();
    for (std::size_t b = 0; b < batches.size(); ++b) {
        if (group != groups.end() && group->firstBatch == b) {
            // The group's batches keep their offsets into the full lists, so those go along whole,
            // unlike the rebased single batches below.
            device.DrawGroup(group->key, vertices, indices,
                             std::span<const Batch>(batches.data() + b, group->batchEnd - b), group->alpha);
            // The loop's increment then lands on batchEnd: for batches 2 up to 5, b becomes 4 and
            // then 5.
            b = group->batchEnd - 1;
            ++group;
            continue;
        }
        const Batch& batch = batches[b];
        // An empty range has no smallest element, and min_element's result could not be
        // dereferenced.
        if (batch.indexCount == 0)
            continue;
        const auto first = indices.begin() + static_cast<std::ptrdiff_t>(batch.firstIndex);
        const auto last = first + static_cast<std::ptrdiff_t>(batch.indexCount);
        // Indices 40 to 43 are sent as 0 to 3 with just those four vertices.
        const int lowest = *std::min_element(first, last);
        const int highest = *std::max_element(first, last);
        local.clear();
        for (auto it = first; it != last; ++it)
            local.push_back(*it - lowest);
        device.DrawGeometry(
            batch.texture,
            std::span<const RenderVertex>(vertices.data() + lowest, static_cast<std::size_t>(highest - lowest + 1)),
            local);
    }
}

void UiMesh::RotateVertices(std::size_t first, Vector2 centre, float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Positions are turned after clipping and not clipped again, so corners can move past the clip
    // rectangle. `first` is a VertexCount() taken before the shape was added.
    for (std::size_t i = first; i < vertices.size(); ++i) {
        const Vector2 d = vertices[i].position - centre;
        // y grows downwards on the screen, so a counter-clockwise turn takes +x towards -y.
        vertices[i].position = {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
    }
}

} // namespace Loom
