/*
 * Edits the stored hints and skins, and announces the result. The hint and skin methods change
 * `save`, call Save() and only then dispatch, so a listener reads the new state. Merge leaves the
 * hints announcement out, and OnLevelDataFetched makes it afterwards along with the others.
 */
#include "economy/economy/EconomyModel.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace Loomkit::Economy {

EconomyModel::EconomyModel() : JSONSave(SAVE_KEY) {
    if (isNew.Value())
        AddHints(1);
    // Cleared once the hint is paid, so the next start skips the payment.
    isNew.Value(false);
}

void EconomyModel::PostConstruct() {
    if (activeSkinChanged)
        activeSkinChanged->Dispatch(save.activeSkin);
}

void EconomyModel::AddHints(std::int32_t amount) {
    save.hints += amount;
    Save();
    OnHintsRefresh.Dispatch();
}

bool EconomyModel::TryUseHint() {
    if (save.hints <= 0)
        return false;
    save.hints -= 1;
    Save();
    OnHintsRefresh.Dispatch();
    return true;
}

bool EconomyModel::TryUnlockSkin(const std::string& itemID) {
    // Without a configuration nothing can be unlocked, and an unknown id never enters the stored
    // list.
    if (!economyConfig || !economyConfig->GetSkinItem(itemID))
        return false;
    if (!save.UnlockSkin(itemID))
        return false;
    Save();
    OnSkinsRefresh.Dispatch();
    return true;
}

void EconomyModel::SetActiveSkin(const std::string& itemID) {
    if (itemID == save.activeSkin)
        return;
    save.activeSkin = itemID;
    Save();
    OnSkinsRefresh.Dispatch();
    if (activeSkinChanged)
        activeSkinChanged->Dispatch(itemID);
}

void EconomyModel::Merge(const EconomySave& cloudSaveData) {
    // Ownership is merged first because the test of the active skin below reads the merged list.
    if (economyConfig)
        for (const SkinShopItem& item : economyConfig->skinItems)
            if (cloudSaveData.IsSkinUnlocked(item.id))
                save.UnlockSkin(item.id);
    // Only a skin this device now owns (or the default) is put on: a record naming a skin this
    // version does not configure would otherwise leave the board on a random scheme.
    if (cloudSaveData.activeSkin == SkinID::DEFAULT || save.IsSkinUnlocked(cloudSaveData.activeSkin))
        SetActiveSkin(cloudSaveData.activeSkin);
    // The larger balance, not the sum: 3 here and 5 there give 5, and merging the same record
    // again still gives 5.
    save.hints = std::max(save.hints, cloudSaveData.hints);
    Loom::Log::Info("[EconomyModel]: Cloud data merged!");
    Save();
}

void EconomyModel::OnLevelDataFetched() {
    if (activeSkinChanged)
        activeSkinChanged->Dispatch(save.activeSkin);
    OnSkinsRefresh.Dispatch();
    OnHintsRefresh.Dispatch();
}

} // namespace Loomkit::Economy
