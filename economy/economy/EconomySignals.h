#pragma once

#include "framework/context/LoomSignal.h"

#include <string>

namespace Loomkit::Economy {

// The active skin changed; its payload is the new skin's id.
class ActiveSkinChangedSignal : public Context::LoomSignal<std::string> {};

} // namespace Loomkit::Economy
