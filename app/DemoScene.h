#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"

namespace Loom {

class Scene;

// A small scene showing what the engine draws: the generated shapes, a strip and a wiping arrow,
// text, a tween, a particle effect, a marker that follows the pointer while it is pressed, and a
// disc that can be dragged.
// Positions are fixed so that end-to-end tests can sample known pixels.
void BuildDemoScene(Scene& scene);

namespace Demo {
inline constexpr float ORTHOGRAPHIC_SIZE = 5.0f;
inline constexpr Color BACKGROUND{0.08f, 0.09f, 0.16f, 1.0f};
inline constexpr float SHAPE_SIZE = 1.2f;
// Shape centres in world units and their colours, row by row.
inline constexpr Vector2 DISC{-1.8f, 2.0f}, ROUNDED_SQUARE{0.0f, 2.0f}, STAR{1.8f, 2.0f};
inline constexpr Vector2 RING{-1.8f, 0.2f}, SQUARE{0.0f, 0.2f}, ARROW{1.8f, 0.2f};
inline constexpr Color RED{0.93f, 0.26f, 0.24f, 1}, GREEN{0.30f, 0.80f, 0.36f, 1}, YELLOW{0.98f, 0.82f, 0.20f, 1};
inline constexpr Color CYAN{0.25f, 0.78f, 0.90f, 1}, MAGENTA{0.80f, 0.35f, 0.85f, 1}, ORANGE{0.98f, 0.56f, 0.18f, 1};
// A strip from STRIP_START along +x.
inline constexpr Vector2 STRIP_START{-2.0f, -1.3f};
inline constexpr float STRIP_LENGTH = 4.0f, STRIP_WIDTH = 0.3f;
inline constexpr Color STRIP_COLOR{0.40f, 0.55f, 0.98f, 1};
// The tweened disc moves back and forth between these x over TWEEN_SECONDS each way.
inline constexpr float TWEEN_Y = -2.9f, TWEEN_FROM_X = -2.0f, TWEEN_TO_X = 2.0f, TWEEN_SECONDS = 2.0f;
inline constexpr Color TWEEN_COLOR{1.0f, 1.0f, 1.0f, 1};
inline constexpr Vector2 TITLE{0.0f, 3.9f};
inline constexpr Color POINTER_COLOR{1.0f, 1.0f, 1.0f, 1};
// A disc that pointer drags move (through the hit areas and the pointer dispatcher).
inline constexpr Vector2 DRAGGABLE{1.9f, -3.7f};
inline constexpr float DRAGGABLE_SIZE = 0.6f;
inline constexpr Color DRAGGABLE_COLOR{0.55f, 0.95f, 0.45f, 1};
} // namespace Demo

} // namespace Loom
