/*
 * Pairs the level progress with the economy record, so that both travel through the merge event
 * and the saved file as a single value.
 */
#pragma once

#include "economy/economy/EconomySave.h"
#include "progression/levelpacks/LevelPacksSave.h"

namespace Brightmoor::CloudSave {

// The player's progress and possessions as one record, for merging a copy kept elsewhere.
class CloudSaveData {
public:
    Loomkit::LevelPacks::LevelPacksSave levelSaveData;
    Loomkit::Economy::EconomySave economySaveData;

    const Loomkit::LevelPacks::LevelPacksSave& LevelSaveData() const { return levelSaveData; }
    void LevelSaveData(Loomkit::LevelPacks::LevelPacksSave value) { levelSaveData = std::move(value); }
    const Loomkit::Economy::EconomySave& EconomySaveData() const { return economySaveData; }
    void EconomySaveData(Loomkit::Economy::EconomySave value) { economySaveData = std::move(value); }

    // These names tie the two parts to their places in a stored record, so changing one breaks the
    // match with files already written.
    template <typename Fields> void VisitFields(Fields& fields) {
        fields.Required("levelSaveData", levelSaveData).Required("economySaveData", economySaveData);
    }
};

} // namespace Brightmoor::CloudSave
