/*
 * Holds the one engine pointer the program shares, without owning it; an engine destroyed while
 * current clears it first.
 */
#include "engine/ui/FontEngine.h"

namespace Loom {
namespace {
FontEngine* current = nullptr;
}

FontEngine::~FontEngine() {
    if (current == this)
        current = nullptr;
}

FontEngine* FontEngine::Current() {
    return current;
}

FontEngine* FontEngine::SetCurrent(FontEngine* engine) {
    FontEngine* previous = current;
    current = engine;
    return previous;
}

} // namespace Loom
