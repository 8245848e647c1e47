/*
 * Holds the one pointer to the engine in use, which it never owns, and spots Arabic presentation
 * forms straight from UTF-8 bytes.
 */
#include "engine/ui/FontEngine.h"

namespace Loom {
namespace {
FontEngine* current = nullptr;
}

bool HoldsPresentationForms(std::string_view utf8) {
    // Every presentation form is a three-byte sequence EF AD..B7 xx (U+FB50..U+FDFF) or EF B9..BB xx
    // (U+FE70..U+FEFF).
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) != 0xEF)
            continue;
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
        // The lead byte EF supplies F000; AD adds B40 and 90 adds 10, so EF AD 90 gives U+FB50.
        const char32_t cp = 0xF000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        if ((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
            return true;
    }
    return false;
}

FontEngine::~FontEngine() {
    // Only the current engine clears the pointer, so Current never returns a destroyed one.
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
