#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Ads {

// A rewarded ad started playing / ended. Dispatched by the ads feature, which sits above the
// framework; declared here so the audio module can mute the music while an ad plays.
class AdShownSignal : public Context::LoomSignal<> {};
class AdCompleteSignal : public Context::LoomSignal<> {};

} // namespace Loomkit::Ads
