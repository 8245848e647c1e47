/*
 * Hands out shared textures from one static cache bound to a device serial. Requests pass through
 * For, which empties the cache when the device differs, and create a texture only on a miss.
 */
#include "engine/render/RenderResources.h"

#include <array>
#include <map>

namespace Loom {

namespace {

constexpr int MIP_COUNT = 5; // 128, 64, 32, 16, 8

struct Cache {
    std::uint64_t deviceSerial = 0;
    std::array<std::array<TextureId, MIP_COUNT>, std::size(AllShapes)> shapes{};
    std::map<std::string, TextureId> pictures;
};

Cache& For(RenderDevice& device) {
    static Cache cache;
    if (cache.deviceSerial != device.Serial()) {
        // The old ids are dropped without DestroyTexture, as they belong to another device.
        cache = Cache{};
        cache.deviceSerial = device.Serial();
    }
    return cache;
}

} // namespace

TextureId RenderResources::Shape(RenderDevice& device, Loom::Shape shape, float pixelSize) {
    Cache& cache = For(device);
    // For a pixelSize of 40, level 1 (64) is still large enough but level 2 (32) is not, so the
    // 64-pixel image is used.
    int level = 0;
    while (level + 1 < MIP_COUNT && (ShapeTextures::SIZE >> (level + 1)) >= pixelSize)
        ++level;
    TextureId& id = cache.shapes.at(static_cast<std::size_t>(shape)).at(static_cast<std::size_t>(level));
    if (id == 0)
        id = device.CreateTexture(ShapeTextures::Generate(shape, ShapeTextures::SIZE >> level));
    return id;
}

void RenderResources::Preload(RenderDevice& device) {
    for (const Loom::Shape shape : AllShapes)
        for (int size = ShapeTextures::SIZE; size >= (ShapeTextures::SIZE >> (MIP_COUNT - 1)); size /= 2)
            Shape(device, shape, static_cast<float>(size));
}

TextureId RenderResources::Picture(RenderDevice& device, const std::string& path) {
    Cache& cache = For(device);
    const auto it = cache.pictures.find(path);
    if (it != cache.pictures.end())
        return it->second;
    // A failed load throws before anything is stored, so the next call tries again.
    const TextureId id = device.LoadPicture(path);
    cache.pictures.emplace(path, id);
    return id;
}

} // namespace Loom
