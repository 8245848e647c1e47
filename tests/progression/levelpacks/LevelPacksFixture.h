#pragma once

#include "engine/store/MemoryStore.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "generation/BakedLevelConfig.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"
#include "tests/engine/support/EngineFixture.h"

#include <memory>
#include <vector>

namespace Loomkit::LevelPacks::Testing {

// Packs of the given level counts, every level worth `starsPerLevel`; a star pack of
// `starLevels` levels with the given thresholds.
inline std::unique_ptr<LevelPacksConfig> MakeConfig(const std::vector<int>& levelCounts, int starLevels,
                                                    const std::vector<int>& thresholds, int starsPerLevel = 3) {
    auto config = std::make_unique<LevelPacksConfig>();
    int seed = 1;
    auto level = [&] {
        auto made = std::make_unique<BakedLevelConfig>(seed++, 0);
        made->stars = starsPerLevel;
        return made;
    };
    for (int count : levelCounts) {
        LevelPackData& pack = config->levelPacks.emplace_back();
        for (int l = 0; l < count; ++l)
            pack.levels.Add(level());
    }
    for (int l = 0; l < starLevels; ++l)
        config->starPack.levels.Add(level());
    config->starPack.starsToUnlock = thresholds;
    return config;
}

// Both models over an in-memory store, wired as the context wires them.
class LevelPacksFixture : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loom::KeyValueStore& store = shared.Store();
    std::unique_ptr<LevelPacksConfig> config = MakeConfig({3, 0, 2}, 3, {4, 7});
    std::unique_ptr<LevelPacksModel> packs;
    std::unique_ptr<StarPackModel> star;

    void SetUp() override {
        EngineFixture::SetUp();
        MakeModels();
    }
    void TearDown() override {
        packs.reset();
        star.reset();
        EngineFixture::TearDown();
    }
    // The models go, writing what is pending, as at a quit.
    void DropModels() {
        star.reset();
        packs.reset();
    }
    // New models reading what is stored, as after a restart of the program.
    void MakeModels() {
        DropModels();
        packs = std::make_unique<LevelPacksModel>();
        star = std::make_unique<StarPackModel>();
        packs->levelPacksConfig = config.get();
        packs->starPackModel = star.get();
        star->levelPacksConfig = config.get();
        star->levelPacksModel = packs.get();
    }
    void Complete(std::vector<std::pair<int, int>> levels, int stars = 3) {
        for (auto [p, l] : levels)
            packs->SetLevelCompleted(p, l, stars);
    }
};

} // namespace Loomkit::LevelPacks::Testing
