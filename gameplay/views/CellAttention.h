#pragma once

#include "core/Point2D.h"
#include "engine/base/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

// Short animations that draw the eye to a cell: the shake of a refused step and the pulse that
// points at where a path starts. Both return the tween that runs them, so a view can tell whether
// one is still playing and end it before starting another.
namespace CellAttention {

// Seconds of the refused-step shake and of the pointing pulse.
inline constexpr float SHAKE_DURATION = 0.3f;
inline constexpr float PULSE_DURATION = 0.6f;

// The transform swings along `direction` three times, dying away, and ends where it started;
// `drawing` (when given) flashes towards `flash` and back meanwhile.
Loom::Tween Shake(Loom::Transform& transform, Loomkit::Utils::Math::Point2D direction, Loom::SpriteRenderer* drawing,
                  Loom::Color flash);

// The transform's scale punches out and back twice.
Loom::Tween Pulse(Loom::Transform& transform);

} // namespace CellAttention
