/*
 * Keeps the one live device in a file-level pointer, set on construction and cleared on
 * destruction, and numbers devices from 1, leaving serial 0 for none.
 */
#include "engine/render/RenderDevice.h"

#include <stdexcept>

namespace Loom {

namespace {
RenderDevice* current = nullptr;
std::uint64_t lastSerial = 0;
} // namespace

RenderDevice::RenderDevice() : serial(++lastSerial) {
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
