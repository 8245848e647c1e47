#pragma once

#include "core/Tuple.h"
#include "framework/analytics/GameStartSource.h"
#include "framework/context/LoomSignal.h"

namespace Loomkit::Gameplay {

// A level: (pack id, level id).
using LevelID = Utils::Structures::Tuple<int, int>;

// A level is asked for, and where from: the gameplay flow loads it unless it is already in play.
class LoadGameplaySignal : public Context::LoomSignal<LevelID, Analytics::GameStartSource> {};

// A gameplay scene has been loaded anew and has been through its first frame: the gameplay tab
// looks up the new scene's camera.
class GameplayLoadedSignal : public Context::LoomSignal<LevelID> {};

} // namespace Loomkit::Gameplay
