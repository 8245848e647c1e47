#pragma once

#include "framework/windows/Window.h"

namespace Loomkit::NoHints {

// Opened when the player asks for a hint with an empty balance: watch an ad for one hint, or go to
// the marketplace.
class NoHintsWindow : public Windows::Window {};

} // namespace Loomkit::NoHints
