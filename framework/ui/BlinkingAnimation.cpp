/*
 * Runs the blinking in two stages. OnEnable eases alpha and scale to their minimum with two
 * separate tweens, and the end of the scale tween starts the endless sequence. Both stages need
 * the graphic found and the settings checked in Awake, and StopAll ends either of them.
 */
#include "framework/ui/BlinkingAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace Loomkit::Utils::UI {

using Loom::Ease;
using Loom::Tween;

void BlinkingAnimation::Awake() {
    const auto unit = [](float value) { return value >= 0.0f && value <= 1.0f; };
    if (!unit(minAlpha) || !unit(maxAlpha))
        throw std::invalid_argument("BlinkingAnimation: minAlpha and maxAlpha must be within [0, 1]");
    // Written as a negated comparison so that NaN is refused too; Step() divides by this value.
    if (!(speed > 0.0f))
        throw std::invalid_argument("BlinkingAnimation: speed must be positive");
    graphic = GetComponent<Loom::Graphic>();
    if (!graphic)
        throw std::logic_error("BlinkingAnimation on '" + GameObject().GetName() + "' needs a graphic");
}

void BlinkingAnimation::OnEnable() {
    Tween::FadeTo(*graphic, minAlpha, Step());
    // Both tweens last one Step(), so one completion callback is enough to start the loop.
    Tween::ScaleTo(GetTransform(), minScale, Step()).OnComplete([this] { StartLoop(); });
}

void BlinkingAnimation::StopAll() {
    Tween::Kill(graphic);
    Tween::Kill(&GetTransform());
    sequence.Kill();
}

void BlinkingAnimation::StartLoop() {
    StopAll();
    Loom::Transform& node = GetTransform();
    // Each Append opens a half and the Join after it runs alongside. With speed 2 a half lasts 0.5
    // s and a full cycle 1 s.
    sequence = Loom::Sequence::Create()
                   .Append(Tween::FadeTo(*graphic, maxAlpha, Step()).SetEase(Ease::Linear))
                   .Join(Tween::ScaleTo(node, maxScale, Step()).SetEase(Ease::OutSine))
                   .Append(Tween::FadeTo(*graphic, minAlpha, Step()).SetEase(Ease::Linear))
                   .Join(Tween::ScaleTo(node, minScale, Step()).SetEase(Ease::InSine))
                   .SetLoops(-1)
                   .SetTarget(this, &GameObject());
}

void BlinkingAnimation::OnDisable() {
    StopAll();
}

} // namespace Loomkit::Utils::UI
