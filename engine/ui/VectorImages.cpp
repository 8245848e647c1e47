/*
 * Keeps the process-wide pointer to the current rasteriser without owning it.
 */
#include "engine/ui/VectorImages.h"

namespace Loom {
namespace {
VectorImages* current = nullptr;
}

VectorImages::~VectorImages() {
    // Destroying one that has already been replaced must leave its successor current.
    if (current == this)
        current = nullptr;
}

VectorImages* VectorImages::Current() {
    return current;
}

VectorImages* VectorImages::SetCurrent(VectorImages* images) {
    VectorImages* previous = current;
    current = images;
    return previous;
}

} // namespace Loom
