#pragma once

#include "engine/scene/Template.h"

namespace Loomkit::Result {

// The result window: the level's name, its stars on an arc with their sparkles and the
// celebration, the line for the stars found, the progress towards the next star level (or the
// button that plays it) and the next-level and replay buttons in the order the stars ask for.
Loom::Template ResultWindowTemplate();

} // namespace Loomkit::Result
