#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Config {

// Dispatched once the configs were loaded, and again after remote values were applied.
class ConfigChangedSignal : public Context::LoomSignal<> {};

} // namespace Loomkit::Config
