#pragma once

#include <string_view>

// Names the board colour scheme of the level about to load in `LoomApi::currentSkin`: "starpack" for a
// level of the star pack, otherwise the player's active skin.
struct SetLoomApiCurrentSkinCommand {
    // The skin that is active when the player chose none.
    static constexpr std::string_view DEFAULT_SKIN = "default";
    static constexpr std::string_view STAR_PACK_SKIN = "starpack";

    // Reads `LoomApi::currentLevel`, so run it after the level is chosen and before the scene picks its scheme.
    static void Execute(std::string_view activeSkin);
};
