#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Loomkit::Utils::UI {

// Brings the scroll view on its object back to its top `delay` seconds after it starts (after its
// content has been filled and laid out).
class ScrollToTop : public Loom::Component {
public:
    float delay = 0.0f;

protected:
    void Start() override;

private:
    Loom::Routine ScrollRoutine();
};

} // namespace Loomkit::Utils::UI
