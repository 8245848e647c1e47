#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Gameplay {

// The hints button asks to switch the hint display of the level in play on or off.
class ToggleHintSignal : public Context::LoomSignal<> {};
class HintActivatedSignal : public Context::LoomSignal<> {};
class HintDeactivatedSignal : public Context::LoomSignal<> {};
// True starts, false stops the hints button's attention pulse.
class HintsCTARefreshSignal : public Context::LoomSignal<bool> {};

} // namespace Loomkit::Gameplay
