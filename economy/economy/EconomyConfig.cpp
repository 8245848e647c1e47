/*
 * Finds a skin by scanning the list in order; the returned pointer refers into that list, so
 * changing the list can invalidate it.
 */
#include "economy/economy/EconomyConfig.h"

namespace Loomkit::Economy {

const SkinShopItem* EconomyConfig::GetSkinItem(const std::string& itemID) const {
    for (const SkinShopItem& item : skinItems)
        if (item.id == itemID)
            return &item;
    return nullptr;
}

} // namespace Loomkit::Economy
