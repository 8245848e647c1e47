#pragma once

#include "engine/scene/Component.h"

namespace Loom {
class Graphic;
}

namespace Loomkit::Utils::UI {

// Each time it is enabled, its graphic pops in: scale and alpha start at 0 and, after `delay`
// seconds, grow to 1 in `duration` seconds (the scale overshooting a little).
class ShowOnEnable : public Loom::Component {
public:
    float delay = 0.0f;
    float duration = 0.3f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Loom::Graphic* graphic = nullptr;
};

} // namespace Loomkit::Utils::UI
