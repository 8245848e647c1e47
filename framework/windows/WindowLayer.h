#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Windows {

// Marks the object under which every window and the dimming layer live. Windows follow the
// dimming layer among its children in the order they were made.
class WindowLayer : public Loom::Component {};

} // namespace Loomkit::Windows
