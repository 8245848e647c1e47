#pragma once

#include "framework/context/LoomSignal.h"

namespace Loomkit::Tabs {

// The three screens of the main interface, laid side by side in this order.
enum class TabType { LevelPacks = 0, Gameplay = 1, Marketplace = 2 };

const char* ToString(TabType tab);

struct TabAnimationConst {
    static constexpr float TOGGLE_ON_DURATION = 0.2f;
    static constexpr float TOGGLE_OFF_DURATION = 0.1f;
    // Entering gameplay mode waits this long (0: until the next frame).
    static constexpr float GAMEPLAY_MODE_DELAY = 0.0f;
};

// Asks for a tab (runs ShowTabCommand); a switch started; a slide ended on its tab.
class ShowTabSignal : public Context::LoomSignal<TabType> {};
class TabShowingSignal : public Context::LoomSignal<TabType> {};
class TabShownSignal : public Context::LoomSignal<TabType> {};

} // namespace Loomkit::Tabs
