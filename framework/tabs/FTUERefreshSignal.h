#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::FTUE {

// Whether the first-time experience (the tutorial levels, played without the tab bar) is on;
// sent with false once it ends.
class FTUERefreshSignal : public Context::LoomSignal<bool> {};

} // namespace Loomkit::FTUE
