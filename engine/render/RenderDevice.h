#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/render/PixelImage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Loom {

// Handle of a texture owned by the render device; 0 means none (and, as a target, the screen).
using TextureId = std::uint32_t;

// One corner of a drawn triangle: position in target pixels (top-left origin, y down), tint,
// texture coordinate in 0..1.
struct RenderVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A run of `indexCount` indices from `firstIndex` on, drawn with one texture (0 = untextured).
struct GeometryBatch {
    TextureId texture = 0;
    std::size_t firstIndex = 0, indexCount = 0;
};

struct TextImage {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
};

// What drawing needs from the graphics backend. The SDL backend implements it for windowed and
// headless runs; tests use a recording device. Exactly one device is current at a time: drawings
// free their textures through it, and a texture outliving its device is simply forgotten.
class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The live device, or nullptr when none exists.
    static RenderDevice* Current();
    // Unique for every device made in this process, so caches can tell a new device from an old one.
    std::uint64_t Serial() const { return serial; }

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    virtual TextureId CreateTexture(const PixelImage& image) = 0;
    // Loads a PNG picture; throws std::runtime_error naming the file when it cannot.
    virtual TextureId LoadPicture(const std::string& path) = 0;
    // Rasterises one or more lines (split at '\n') of UTF-8 text, white on transparent, the font's
    // line height being `pixelHeight`.
    virtual TextImage RenderText(std::string_view utf8, int pixelHeight) = 0;
    // An offscreen image (colour only) that can be drawn into and then drawn like a texture.
    virtual TextureId CreateTarget(int width, int height) = 0;
    // Unknown and already destroyed ids are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    // Size in pixels; throws std::out_of_range for an unknown id.
    virtual Vector2 TextureSize(TextureId texture) const = 0;

    // Where following draws go: an offscreen image made by CreateTarget, or 0 for the screen.
    virtual void SetTarget(TextureId target) = 0;
    virtual void Clear(Color color) = 0;
    // Alpha-blended textured triangles (texture 0 = untextured); `indices` come in threes.
    virtual void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) = 0;
    // Draws `batches` (runs of `indices` into `vertices`, in order) as one picture at opacity `alpha`:
    // what an interface group shows while it fades. `group` names the picture from frame to frame.
    // By default every colour's alpha is multiplied by `alpha` and the batches are drawn as they are.
    // A device may instead draw the picture at full opacity into an image of its own and fade that
    // as a whole (parts that overlap inside the group then do not show through each other), keeping
    // the image while the group comes back unchanged, only moved. Throws std::invalid_argument for an
    // alpha outside 0..1 and std::out_of_range for a batch outside `indices` or an index outside
    // `vertices`, before anything is drawn.
    virtual void DrawGroup(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                           std::span<const GeometryBatch> batches, float alpha);
    // The pixels of the current target.
    virtual PixelImage ReadPixels() = 0;
    // A new frame begins (the renderer says so before it draws one); devices that keep images of what
    // they drew recently count their age in frames from here. Nothing by default.
    virtual void BeginFrame() {}

protected:
    // Each batch's vertices (a copy, for the visitor to change) and its indices into them, ready for
    // DrawGeometry; the spans must have passed CheckGroup.
    using BatchVisitor = std::function<void(TextureId, std::vector<RenderVertex>&, std::span<const int>)>;
    static void ForEachBatch(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             std::span<const GeometryBatch> batches, const BatchVisitor& visit);
    // The checks DrawGroup promises, for devices that draw groups their own way.
    static void CheckGroup(std::span<const RenderVertex> vertices, std::span<const int> indices,
                           std::span<const GeometryBatch> batches, float alpha);

private:
    std::uint64_t serial;
};

} // namespace Loom
