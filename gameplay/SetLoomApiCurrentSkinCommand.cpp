/*
 * Picks the skin from the current level's pack number alone and stores it as an owned string.
 */
#include "gameplay/SetLoomApiCurrentSkinCommand.h"

#include "framework/api/LoomApi.h"
#include "gameplay/levelpacks/LevelPackData.h"

#include <string>

void SetLoomApiCurrentSkinCommand::Execute(std::string_view activeSkin) {
    using Loomkit::Api::LoomApi;
    LoomApi::currentSkin =
        std::string(LoomApi::currentLevel.first == Loomkit::LevelPacks::StarPack::ID ? STAR_PACK_SKIN : activeSkin);
}
