#pragma once

#include "engine/scene/Template.h"

namespace Loom {
class SceneObject;
}

namespace Loomkit::DailyBonus {

// The daily bonus window: the day, the timeline of days, the reward bursting in, "ClaimButton".
Loom::Template DailyBonusWindowTemplate();
// The factory of the reward visuals (hints and skin), placed under `parent`.
void PlaceRewardFactory(Loom::SceneObject& parent);

} // namespace Loomkit::DailyBonus
