#pragma once

#include "engine/base/Vector.h"

#include <stdexcept>
#include <variant>

namespace Loom {

// A raw pointer event from the platform. Screen pixels have their origin at the top-left corner, y down.
// The mouse is pointer 0; `button` is 0 left, 1 right, 2 middle (touches use 0).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 screenPixels;
    int pointerId = 0;
    int button = 0;
};

// Keys the game listens to: the device's back key and the number keys of the top row.
enum class Key { Back, Number0, Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9 };
inline constexpr int KEY_COUNT = 11;

// The number key for 0..9; throws std::out_of_range otherwise.
inline Key NumberKey(int number) {
    if (number < 0 || number > 9)
        throw std::out_of_range("NumberKey: not a digit");
    return static_cast<Key>(static_cast<int>(Key::Number0) + number);
}

struct KeyEvent {
    Key key = Key::Back;
    bool down = true; // false: released
};

// Mouse wheel movement; positive away from the user.
struct WheelEvent {
    float amount = 0.0f;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, WheelEvent>;

} // namespace Loom
