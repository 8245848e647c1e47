#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Windows {

class Window;

// A window was shown (it is on top now) or hidden (it left the stack; its hide animation plays).
class WindowShownSignal : public Context::LoomSignal<Window*> {};
class WindowHiddenSignal : public Context::LoomSignal<Window*> {};

} // namespace Loomkit::Windows
