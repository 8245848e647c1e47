/*
 * Keeps the owned skins as a list searched from the front; UnlockSkin searches before it appends,
 * which keeps the ids unique.
 */
#include "economy/economy/EconomySave.h"

#include <algorithm>

namespace Loomkit::Economy {

bool EconomySave::IsSkinUnlocked(const std::string& itemID) const {
    return std::find(skinItems.begin(), skinItems.end(), itemID) != skinItems.end();
}

bool EconomySave::UnlockSkin(const std::string& itemID) {
    if (IsSkinUnlocked(itemID))
        return false;
    skinItems.push_back(itemID);
    return true;
}

} // namespace Loomkit::Economy
