#include "engine/render/RenderDevice.h"

#include <stdexcept>

namespace Loom {

namespace {
RenderDevice* current = nullptr;
}

RenderDevice::RenderDevice() {
    if (current != nullptr)
        throw std::logic_error("RenderDevice: another render device is already live");
    current = this;
}

RenderDevice::~RenderDevice() {
    if (current == this)
        current = nullptr;
}

RenderDevice* RenderDevice::Current() {
    return current;
}

} // namespace Loom
