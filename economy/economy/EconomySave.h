#pragma once

#include "economy/economy/SkinID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Loomkit::Economy {

// The player's possessions as stored under "Economy.Save".
class EconomySave {
public:
    std::int32_t hints = 0;
    // Owned skin ids in the order they were unlocked, without duplicates ("default" is never among them).
    std::vector<std::string> skinItems;
    std::string activeSkin = SkinID::DEFAULT;

    // Exact, case-sensitive comparison.
    bool IsSkinUnlocked(const std::string& itemID) const;
    // False when already owned; otherwise appends it.
    bool UnlockSkin(const std::string& itemID);

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("hints", hints)("skinItems", skinItems)("activeSkin", activeSkin);
    }
};

} // namespace Loomkit::Economy
