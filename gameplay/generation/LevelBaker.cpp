/*
 * Runs a loop driven by callbacks: Bake chooses the pack and the last slot, BakeIncremently
 * requests a seed for the next empty slot, and OnSeedFound stores it and continues the loop. Start
 * must have subscribed to SeedFound first, or no result arrives.
 */
#include "gameplay/generation/LevelBaker.h"

#include "engine/base/Log.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "generation/BakedLevelConfig.h"

#include <stdexcept>

namespace Loomkit::LevelBaker {

void LevelBaker::Start() {
    KeepConnection(AbstractLevelGeneratorWrapper::SeedFound.Add(
        [this](std::int32_t parametersID, std::int32_t seed, std::int32_t starCount) {
            OnSeedFound(parametersID, seed, starCount);
        }));
}

std::int32_t LevelBaker::realLevelID() {
    // The sum is kept after its first use. With packs of 20 and 30 levels before this one, slot 4
    // is level 54.
    if (levelCountInPreviousPacks == 0 && levelPackID > 0) {
        for (std::int32_t pack = 0; pack < levelPackID; ++pack)
            if (const auto* data = levelPacksConfig->GetPack(pack))
                levelCountInPreviousPacks += data->NumLevels();
    }
    return levelCountInPreviousPacks + levelID;
}

void LevelBaker::Bake() {
    if (levelPacksConfig == nullptr)
        throw std::logic_error("LevelBaker: no level pack configuration");
    levelPackData = levelPacksConfig->GetPack(levelPackID);
    if (levelPackData == nullptr)
        throw std::invalid_argument("LevelBaker: no pack " + std::to_string(levelPackID));
    // For a pack of 10 levels, fillUpTo 4 ends at slot 4; fillUpTo 12 ends at slot 9, or at 12
    // with enlargePackSize, where SetLevel appends the new slots.
    targetMaxID = fillUpTo < levelPackData->NumLevels() || enlargePackSize ? fillUpTo : levelPackData->NumLevels() - 1;
    levelID = 0;
    BakeIncremently();
}

void LevelBaker::BakeIncremently() {
    for (; levelID <= targetMaxID; ++levelID) {
        if (levelPackData->GetLevel(levelID) == nullptr) {
            // Set before the request, because the search may find a seed inside the call and
            // OnSeedFound ignores results while this is false.
            baking = true;
            AbstractLevelGeneratorWrapper::GenerateSeed(realLevelID(), generatorParametersID);
            return;
        }
    }
    baking = false;
    Loom::Log::Info("[LevelBaker] Bake complete.");
}

void LevelBaker::OnSeedFound(std::int32_t parametersID, std::int32_t seed, std::int32_t starCount) {
    // Seeds found for other callers (the board's own random levels) are not ours.
    if (!baking || parametersID != generatorParametersID)
        return;
    baking = false;
    auto level = std::make_unique<Loomkit::LevelPacks::BakedLevelConfig>(seed, parametersID);
    level->stars = starCount;
    levelPackData->SetLevel(levelID, std::move(level));
    ++levelID;
    BakeIncremently();
}

} // namespace Loomkit::LevelBaker
