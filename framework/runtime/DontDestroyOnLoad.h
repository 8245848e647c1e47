#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Runtime {

// Keeps its object (with its whole tree) alive across scene loads.
class DontDestroyOnLoad : public Loom::Component {
protected:
    void Awake() override;
};

} // namespace Loomkit::Runtime
