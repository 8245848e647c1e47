#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::LevelPacks {

// Signals of the level pack screens that the tab bar listens to: a pack was opened (its id and
// its position in the list) or closed, back to the list of packs.
class ShowLevelPackSignal : public Context::LoomSignal<int, float> {};
class HideLevelPackSignal : public Context::LoomSignal<> {};

} // namespace Loomkit::LevelPacks
