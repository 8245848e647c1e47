#pragma once

#include "engine/base/CallbackList.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Loomkit::Utils::Physics {

// Relays presses on the hit area of its object: invoked when a pointer goes down on it.
class Collider2DCallbacksHandler : public Loom::Component, public Loom::IPointerDownHandler {
public:
    Loom::CallbackList<const Loom::PointerEventData&> PointerDown;

    void OnPointerDown(const Loom::PointerEventData& eventData) override { PointerDown.Dispatch(eventData); }
};

} // namespace Loomkit::Utils::Physics
