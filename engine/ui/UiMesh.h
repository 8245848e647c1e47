#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Loom {

// Texture coordinates of a rectangle: u from uMin (left) to uMax, v from vTop (top) to vBottom.
struct UvRect {
    float uMin = 0.0f, vTop = 0.0f, uMax = 1.0f, vBottom = 1.0f;
};

// The triangles of one canvas frame, in screen pixels (y down), batched by texture in drawing order
// and clipped to the masks' rectangles on the way in. Graphics fill it; the canvas sends it to the
// render device. Reused from frame to frame, so a steady frame allocates nothing.
class UiMesh {
public:
    void Clear();

    // The clip rectangle (screen pixels, x, y = top-left) for what is added next; nullopt: none.
    void SetClip(std::optional<Rect> clip) { this->clip = clip; }
    std::optional<Rect> GetClip() const { return clip; }

    // An axis-aligned rectangle (x, y = top-left corner) with texture part `uv` and one colour.
    void AddQuad(TextureId texture, const Rect& pixels, const UvRect& uv, Color color);
    // Any triangles (indices in threes, relative to `vertices`); clipped polygon by polygon. Throws
    // std::invalid_argument for a count of indices that is not a multiple of three and std::out_of_range
    // for an index outside `vertices`, before anything is added.
    void AddTriangles(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices);

    // What is added from here to EndGroup is drawn as one group at opacity `alpha` (0..1; the colours
    // added are not multiplied by it), named `key` from frame to frame (see RenderDevice::DrawGroup).
    // Groups do not nest: BeginGroup while one is open and EndGroup while none is throw
    // std::logic_error, and so does Submit while one is open.
    void BeginGroup(std::uint64_t key, float alpha);
    void EndGroup();

    void Submit(RenderDevice& device) const;

    std::size_t VertexCount() const { return vertices.size(); }
    // Turns the vertices from `first` on about `centre` (screen pixels) by `degrees`, counter-clockwise
    // as seen on the screen.
    void RotateVertices(std::size_t first, Vector2 centre, float degrees);

    using Batch = GeometryBatch;
    const std::vector<Batch>& Batches() const { return batches; }
    // The batches from `firstBatch` up to `batchEnd` form one group.
    struct Group {
        std::uint64_t key = 0;
        float alpha = 1.0f;
        std::size_t firstBatch = 0, batchEnd = 0;
    };
    const std::vector<Group>& Groups() const { return groups; }
    const std::vector<RenderVertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    std::size_t QuadCount() const { return quads; }

private:
    Batch& BatchFor(TextureId texture);
    void AddClippedTriangle(TextureId texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);

    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<Group> groups;
    bool groupOpen = false;
    // The next quad starts a batch of its own (a group begins or ends).
    bool newBatch = false;
    std::optional<Rect> clip;
    std::size_t quads = 0;
    // Scratch polygons for clipping.
    std::vector<RenderVertex> polygon, clipped;
};

} // namespace Loom
