#pragma once

#include "engine/base/Vector.h"

namespace Loomkit::Utils::Math {

// Float vectors where the grid meets free drags and world space: the engine's own types, so
// drag positions pass straight in.
using Vector2f = Loom::Vector2;
using Vector3f = Loom::Vector3;

} // namespace Loomkit::Utils::Math
