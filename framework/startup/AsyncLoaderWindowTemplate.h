#pragma once

#include "engine/scene/Template.h"

namespace Loomkit::Startup {

// The loading indicator: a small panel saying so, over a screen it does not dim.
Loom::Template AsyncLoaderWindowTemplate();

} // namespace Loomkit::Startup
