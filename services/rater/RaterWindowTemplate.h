#pragma once

#include "engine/scene/Template.h"

namespace Loomkit::Rater {

// The rating prompt: "RateButton" opens the store page, "LaterButton" closes it.
Loom::Template RaterWindowTemplate();

} // namespace Loomkit::Rater
