#pragma once

#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Component.h"
#include "gameplay/input/DragThreshold.h"

namespace Loomkit::Utils::UI {

// Sets the pointer dispatcher's drag threshold from a physical distance once it starts, so that
// a drag begins after the same finger movement on every screen.
class PhysicalDragThreshold : public Loom::Component {
public:
    static constexpr float INCH_TO_CM = Loomkit::Utils::UI::INCH_TO_CM;
    float dragThresholdCm = 0.25f;

    explicit PhysicalDragThreshold(Loom::PointerDispatcher* dispatcher = nullptr, float dragThresholdCm = 0.25f)
        : dragThresholdCm(dragThresholdCm), dispatcher(dispatcher) {}

protected:
    void Start() override;

private:
    Loom::PointerDispatcher* dispatcher;
};

} // namespace Loomkit::Utils::UI
