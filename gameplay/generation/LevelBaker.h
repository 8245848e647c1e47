#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"

#include <cstdint>
#include <string>

namespace Loomkit::LevelBaker {

// Developer tool: asks the generator for seeds of the empty level slots of a pack and stores
// each found seed in its slot as a baked entry, slot after slot, until the pack is full.
class LevelBaker : public Loom::Component {
public:
    // Settings of the tool.
    Loomkit::LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    std::int32_t generatorParametersID = 0;
    std::int32_t levelPackID = 0;
    std::int32_t fillUpTo = 0;
    bool enlargePackSize = false;
    std::string directory;

    // Working state.
    std::int32_t levelID = 0;
    std::int32_t targetMaxID = 0;
    Loomkit::LevelPacks::LevelPackData* levelPackData = nullptr;
    std::int32_t levelCountInPreviousPacks = 0;

    // The level's number across all packs.
    std::int32_t realLevelID();

    void Bake();
    void BakeIncremently();
    void OnSeedFound(std::int32_t parametersID, std::int32_t seed, std::int32_t starCount);
    bool IsBaking() const { return baking; }

protected:
    void Start() override;

private:
    bool baking = false;
};

} // namespace Loomkit::LevelBaker
