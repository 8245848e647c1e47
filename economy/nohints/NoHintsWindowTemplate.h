#pragma once

#include "engine/scene/Template.h"

namespace Loomkit::NoHints {

// The no-hints window: "WatchAdButton" (an ad for a hint), "GoToMarketButton" and a close button.
Loom::Template NoHintsWindowTemplate();

} // namespace Loomkit::NoHints
