/*
 * Converts a drag distance in centimetres to pixels at startup and stores it in the given or the
 * main pointer dispatcher.
 */
#include "gameplay/input/PhysicalDragThreshold.h"

#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"

namespace Loomkit::Utils::UI {

void PhysicalDragThreshold::Start() {
    Loom::PointerDispatcher& target = dispatcher != nullptr ? *dispatcher : Loom::InputSystem::Main().Pointers();
    target.dragThreshold = DragThresholdPixels(dragThresholdCm, Loom::Screen::Dpi());
}

} // namespace Loomkit::Utils::UI
