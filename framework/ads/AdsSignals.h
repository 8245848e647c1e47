#pragma once

#include "framework/audio/AdSignals.h"
#include "framework/context/LoomSignal.h"

namespace Loomkit::Ads {

// A request to show an ad at a placement.
class TryShowAdSignal : public Context::LoomSignal<AdPlacement> {};

} // namespace Loomkit::Ads
