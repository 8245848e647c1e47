/*
 * Runs the entrance as two parallel tweens, scale keyed by the transform and alpha by the graphic,
 * so starting over or stopping has to kill both.
 */
#include "framework/ui/ShowOnEnable.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace Loomkit::Utils::UI {

using Loom::Tween;

void ShowOnEnable::Awake() {
    // Written as negated comparisons so that NaN is rejected along with negative values.
    if (!(delay >= 0.0f) || !(duration >= 0.0f))
        throw std::invalid_argument("ShowOnEnable: delay and duration must not be negative");
    graphic = GetComponent<Loom::Graphic>();
    if (!graphic)
        throw std::logic_error("ShowOnEnable on '" + GameObject().GetName() + "' needs a graphic");
}

void ShowOnEnable::OnEnable() {
    Loom::Transform& node = GetTransform();
    // A second enabling restarts the entrance from nothing.
    Tween::Kill(&node);
    Tween::Kill(graphic);
    node.SetLocalScale(0.0f);
    graphic->SetAlpha(0.0f);
    Tween::ScaleTo(node, 1.0f, duration).SetEase(Loom::Ease::OutBack).SetDelay(delay);
    Tween::FadeTo(*graphic, 1.0f, duration).SetDelay(delay);
}

// Stops the tweens without completing them; the next enabling resets scale and alpha to 0 anyway.
void ShowOnEnable::OnDisable() {
    Tween::Kill(&GetTransform());
    Tween::Kill(graphic);
}

} // namespace Loomkit::Utils::UI
