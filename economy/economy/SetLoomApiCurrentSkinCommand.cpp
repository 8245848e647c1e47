/*
 * Reads the facade's current level to choose between the two skins, so that level has to be set
 * before Execute runs.
 */
#include "economy/economy/SetLoomApiCurrentSkinCommand.h"

#include "framework/api/LoomApi.h"
#include "gameplay/levelpacks/LevelPackData.h"

void SetLoomApiCurrentSkinCommand::Execute() {
    using Loomkit::Api::LoomApi;
    LoomApi::currentSkin = LoomApi::currentLevel.first == Loomkit::LevelPacks::StarPack::ID
                               ? std::string(Loomkit::Economy::SkinID::STAR_PACK)
                               : economyModel->ActiveSkin();
}
