#pragma once

#include "engine/scene/Template.h"
#include "framework/windows/WindowFactory.h"

#include <vector>

namespace Loom {
class SceneObject;
}

namespace Loomkit::LevelPacks {

// The level packs tab's screens, built in code: the header with the total stars, the scrolling
// list of pack cards, the pack panel with its level buttons, and the two pooled factories.
class LevelPackScreenBuilder {
public:
    // Pack cards and level buttons made ahead, so opening the largest pack makes none.
    static constexpr int CARD_PREWARM = 12;
    static constexpr int LEVEL_BUTTON_PREWARM = 160;

    // The level packs tab, a child of the tab row: the pack list, the open pack's panel and their factories.
    static void BuildTab(Loom::SceneObject& row);
    // Fills `tab` (a stretched element of the tab row) with the screens.
    static void Build(Loom::SceneObject& tab);
    // A pack card (LevelPackButton with its LevelPackInfoView) and a level button, as the factories copy them.
    static Loom::Template PackCardTemplate();
    static Loom::Template LevelButtonTemplate();
    // The locked-pack windows and the cloud progress window, for the window factory.
    static std::vector<Windows::WindowTemplate> WindowTemplates();
};

} // namespace Loomkit::LevelPacks
