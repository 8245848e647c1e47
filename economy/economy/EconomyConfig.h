#pragma once

#include "framework/config/AbstractConfig.h"

#include <string>
#include <vector>

namespace Loomkit::Economy {

// One skin the player can own: its id is also the name of a board colour scheme.
class SkinShopItem {
public:
    std::string id;
    // The picture on the skin's button. Empty: a preview drawn from the colour scheme itself.
    std::string image;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields.Required("id", id);
        fields("image", image);
    }
};

// The configured skins, in the order the skins screen shows them.
class EconomyConfig : public Config::JsonConfig<EconomyConfig> {
public:
    std::vector<SkinShopItem> skinItems;

    const std::vector<SkinShopItem>& SkinItems() const { return skinItems; }
    // The first configured skin with this id, or none.
    const SkinShopItem* GetSkinItem(const std::string& itemID) const;

    template <typename Fields> void VisitFields(Fields& fields) { fields("skinItems", skinItems); }
};

} // namespace Loomkit::Economy
