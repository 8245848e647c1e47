#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Loomkit::Startup {

// A waiting screen that moves on to the next scene in build order after two seconds (or to the
// one after it when the store's "first_boot" is 1). Not part of the default start-up path.
class Preloader : public Loom::Component {
public:
    static constexpr float DELAY = 2.0f;
    static constexpr const char* FIRST_BOOT_KEY = "first_boot";

protected:
    void Start() override;

private:
    Loom::Routine WaitAndLoad();
};

} // namespace Loomkit::Startup
