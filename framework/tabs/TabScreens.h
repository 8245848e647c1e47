#pragma once

#include "framework/tabs/TabType.h"

#include <string>
#include <vector>

namespace Loom {
class SceneObject;
}

namespace Loomkit::Tabs {

// One toggle of the tab bar: the tab it shows, its element's name, its caption and icon, and
// whether the back key on another tab brings this one back.
struct TabToggleEntry {
    TabType type;
    std::string name;
    std::string title;
    std::string icon;
    bool backToBoard = false;
};

// The tab bar at the bottom of `canvas`, inside the safe area (its colour reaching the screen's
// edges), with one toggle per entry side by side, in order. Returns the bar.
Loom::SceneObject& BuildTabBar(Loom::SceneObject& canvas, const std::vector<TabToggleEntry>& toggles);

// A screen of a feature still to come, a child of the tab row: its heading and a line that says
// so, nothing to press.
void PlaceholderTab(Loom::SceneObject& row, TabType type, const std::string& name, const std::string& heading,
                    const std::string& note);

} // namespace Loomkit::Tabs
