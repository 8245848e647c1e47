#pragma once

#include "framework/windows/Window.h"

namespace Loomkit::LevelPacks {

// Offers the level the cloud progress reached when it differs from the one in play.
class CloudSaveLoadedWindow : public Windows::Window {};

} // namespace Loomkit::LevelPacks
