#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Loom {
class Graphic;
}

namespace Loomkit::Utils::UI {

// Makes the graphic on its object breathe while enabled: alpha and scale go from their minimum to
// their maximum and back, each half lasting 1 / speed seconds, without end. Enabling first eases to
// the minimum; disabling stops where it is.
class BlinkingAnimation : public Loom::Component {
public:
    float minAlpha = 0.0f;
    float maxAlpha = 1.0f;
    float minScale = 0.0f;
    float maxScale = 1.0f;
    // Halves per second; must be positive.
    float speed = 1.0f;
    // The running loop.
    Loom::Sequence sequence;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Step() const { return 1.0f / speed; }
    void StartLoop();
    void StopAll();
    Loom::Graphic* graphic = nullptr;
};

} // namespace Loomkit::Utils::UI
