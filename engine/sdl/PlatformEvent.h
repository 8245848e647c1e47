#pragma once

#include "engine/base/Vector.h"

namespace Loom {

// One thing that happened at the platform, already in the game's terms. Positions are screen
// pixels from the top-left corner. The mouse is pointer 0; touches are pointers 1 and up.
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Back,
        Wheel,
        NumberKey,
        FocusGained,
        FocusLost,
        Resized,
        Quit
    };
    Kind kind = Kind::Quit;
    Vector2 position;  // pointer events; the new size for Resized
    int pointerId = 0; // pointer events
    int button = 0;    // pointer events of the mouse: 0 left, 1 right, 2 middle (touches use 0)
    float wheel = 0;   // Wheel: positive away from the user
    int number = 0;    // NumberKey: 0..9

    static PlatformEvent Of(Kind kind) {
        PlatformEvent e;
        e.kind = kind;
        return e;
    }
    static PlatformEvent Pointer(Kind kind, Vector2 position, int pointerId, int button = 0) {
        PlatformEvent e = Of(kind);
        e.position = position;
        e.pointerId = pointerId;
        e.button = button;
        return e;
    }
    static PlatformEvent WheelBy(float amount) {
        PlatformEvent e = Of(Kind::Wheel);
        e.wheel = amount;
        return e;
    }
    static PlatformEvent Number(int number) {
        PlatformEvent e = Of(Kind::NumberKey);
        e.number = number;
        return e;
    }
};

} // namespace Loom
