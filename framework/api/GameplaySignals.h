#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Gameplay {

// A gameplay scene has been loaded anew and has been through its first frame: the gameplay tab
// looks up the new scene's camera.
class GameplayLoadedSignal : public Context::LoomSignal<> {};

} // namespace Loomkit::Gameplay
