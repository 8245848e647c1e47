#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Utils::UI {

// A leftover marker of old scenes: it removes its own object as soon as it is created.
class iPhoneX : public Loom::Component {
protected:
    void Awake() override;
};

} // namespace Loomkit::Utils::UI
