/*
 * Keeps track of the one live device and supplies the default way to draw a fading group.
 * DrawGroup validates its spans first, then ForEachBatch hands it each batch as a small
 * self-contained mesh, whose alpha it scales before passing it to DrawGeometry. ForEachBatch does
 * no checking itself, so CheckGroup has to come first.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Loom {

namespace {
RenderDevice* current = nullptr;
// Incremented before use, so the first device gets 1 and no device has serial 0.
std::uint64_t lastSerial = 0;
} // namespace

RenderDevice::RenderDevice() : serial(++lastSerial) {
    // Throwing here leaves `current` on the earlier device, since the destructor does not run for
    // an object whose constructor threw.
    if (current != nullptr)
        throw std::logic_error("RenderDevice: another render device is already live");
    current = this;
}

RenderDevice::~RenderDevice() {
    if (current == this)
        current = nullptr;
}

void RenderDevice::DrawGroup(std::uint64_t, std::span<const RenderVertex> vertices, std::span<const int> indices,
                             std::span<const GeometryBatch> batches, float alpha) {
    CheckGroup(vertices, indices, batches, alpha);
    ForEachBatch(vertices, indices, batches,
                 [&](TextureId texture, std::vector<RenderVertex>& faded, std::span<const int> local) {
                     // These are copies, so the caller's vertices keep their alpha and can be
                     // drawn again at another opacity.
                     for (RenderVertex& v : faded)
                         v.color.a *= alpha;
                     DrawGeometry(texture, faded, local);
                 });
}

void RenderDevice::ForEachBatch(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                std::span<const GeometryBatch> batches, const BatchVisitor& visit) {
    // Reused between calls to save allocations, so a visitor must not call ForEachBatch again on
    // the same thread or keep references to them.
    thread_local std::vector<RenderVertex> copied;
    thread_local std::vector<int> local;
    for (const GeometryBatch& batch : batches) {
        // An empty range has no lowest or highest index to dereference below.
        if (batch.indexCount == 0)
            continue;
        const auto first = indices.begin() + static_cast<std::ptrdiff_t>(batch.firstIndex);
        const auto last = first + static_cast<std::ptrdiff_t>(batch.indexCount);
        const auto [lowest, highest] = std::minmax_element(first, last);
        // Indices 10, 12, 11 copy vertices 10 to 12 and become 0, 2, 1.
        copied.assign(vertices.begin() + *lowest, vertices.begin() + *highest + 1);
        local.clear();
        for (auto it = first; it != last; ++it)
            local.push_back(*it - *lowest);
        visit(batch.texture, copied, local);
    }
}

void RenderDevice::CheckGroup(std::span<const RenderVertex> vertices, std::span<const int> indices,
                              std::span<const GeometryBatch> batches, float alpha) {
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(alpha >= 0.0f && alpha <= 1.0f))
        throw std::invalid_argument("RenderDevice::DrawGroup: alpha " + std::to_string(alpha) + " is outside 0..1");
    // Subtracting avoids overflow in firstIndex + indexCount: with 6 indices, a batch of 3 from 4
    // fails as 3 > 2.
    for (const GeometryBatch& batch : batches)
        if (batch.firstIndex > indices.size() || batch.indexCount > indices.size() - batch.firstIndex)
            throw std::out_of_range("RenderDevice::DrawGroup: a batch reaches past the " +
                                    std::to_string(indices.size()) + " indices");
    for (const GeometryBatch& batch : batches)
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
            if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
                throw std::out_of_range("RenderDevice::DrawGroup: vertex index " + std::to_string(indices[i]) +
                                        " is outside the " + std::to_string(vertices.size()) + " vertices");
}

RenderDevice* RenderDevice::Current() {
    return current;
}

} // namespace Loom
