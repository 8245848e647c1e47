#include "gameplay/views/CellAttention.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace CellAttention {

namespace {
// How far the cell swings, in cells, at the start of the shake.
constexpr float SHAKE_AMPLITUDE = 0.09f;
constexpr int SHAKE_SWINGS = 3;
} // namespace

Loom::Tween Shake(Loom::Transform& transform, Loomkit::Utils::Math::Point2D direction, Loom::SpriteRenderer* drawing,
                  Loom::Color flash) {
    const Loom::Vector3 rest = transform.GetLocalPosition();
    const Loom::Vector3 axis(static_cast<float>(direction.x), static_cast<float>(direction.y), 0.0f);
    auto progress = std::make_shared<float>(0.0f);
    Loom::Tween swing =
        Loom::Tween::To([progress] { return *progress; },
                        [progress, &transform, rest, axis](float p) {
                            *progress = p;
                            const float wave = std::sin(p * 2.0f * std::numbers::pi_v<float> * SHAKE_SWINGS);
                            transform.SetLocalPosition(rest + axis * (SHAKE_AMPLITUDE * wave * (1.0f - p)));
                        },
                        1.0f, SHAKE_DURATION)
            .SetEase(Loom::Ease::Linear)
            // Its own key: a win pulse stopping the transform's tweens must not leave the cell off its place.
            .SetTarget(progress.get(), &transform.GameObject());
    if (drawing != nullptr) {
        const Loom::Color saved = drawing->GetColor();
        Loom::Tween::ColorTo(*drawing, flash, SHAKE_DURATION * 0.25f);
        Loom::Tween::ColorTo(*drawing, saved, SHAKE_DURATION * 0.75f).SetDelay(SHAKE_DURATION * 0.25f);
    }
    return swing;
}

Loom::Tween Pulse(Loom::Transform& transform) {
    return Loom::Tween::PunchScale(transform, 0.3f, PULSE_DURATION, 4, 0.5f);
}

} // namespace CellAttention
