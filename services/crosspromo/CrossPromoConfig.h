#pragma once

#include "engine/ui/UiSprite.h"
#include "framework/config/AbstractConfig.h"
#include "services/crosspromo/CrossPromoTypes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Loomkit::CrossPromo {

// One of a game's pictures: where it is downloaded from and, once it is, the picture.
struct CrossPromoPlacementData {
    std::string imageUrl;
    std::shared_ptr<Loom::UiSprite> image;

    template <typename Fields> void VisitFields(Fields& fields) { fields("imageUrl", imageUrl); }
};

// One promoted game.
struct CrossPromoData {
    // Its identity.
    std::string gameName;
    // The link opened when its picture is pressed.
    std::string url;
    float weight = 0.0f;
    CrossPromoPlacementData interstitial;
    CrossPromoPlacementData banner;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("gameName", gameName)("url", url)("weight", weight)("interstitial", interstitial)("banner", banner);
    }

    // The picture part a type shows (nullptr for a value that is no type).
    const CrossPromoPlacementData* Part(CrossPromoType type) const {
        switch (type) {
        case CrossPromoType::Interstitial:
            return &interstitial;
        case CrossPromoType::Banner:
            return &banner;
        }
        return nullptr;
    }
    CrossPromoPlacementData* Part(CrossPromoType type) {
        return const_cast<CrossPromoPlacementData*>(static_cast<const CrossPromoData&>(*this).Part(type));
    }
    std::shared_ptr<Loom::UiSprite> GetImage(CrossPromoPlacement placement) const {
        return GetImage(CrossPromoExtensions::GetCrossPromoType(placement));
    }
    std::shared_ptr<Loom::UiSprite> GetImage(CrossPromoType type) const {
        const CrossPromoPlacementData* part = Part(type);
        return part ? part->image : nullptr;
    }
    std::string GetImageUrl(CrossPromoPlacement placement) const {
        return GetImageUrl(CrossPromoExtensions::GetCrossPromoType(placement));
    }
    std::string GetImageUrl(CrossPromoType type) const {
        const CrossPromoPlacementData* part = Part(type);
        return part ? part->imageUrl : std::string();
    }
    // Both pictures are there.
    bool IsReady() const { return interstitial.image != nullptr && banner.image != nullptr; }
};

// The promoted games and where they show.
class CrossPromoConfig : public Config::JsonConfig<CrossPromoConfig> {
public:
    CrossPromoRandomMode randomMode = CrossPromoRandomMode::SameForAll;
    // Completed levels before the full window may show.
    int minLevelsCompleted = 0;
    std::vector<CrossPromoData> datas;
    std::vector<CrossPromoPlacement> enabledPlacements;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("randomMode", randomMode)("minLevelsCompleted", minLevelsCompleted)("datas", datas)("enabledPlacements",
                                                                                                   enabledPlacements);
    }

    bool IsPlacementEnabled(CrossPromoPlacement placement) const {
        return std::find(enabledPlacements.begin(), enabledPlacements.end(), placement) != enabledPlacements.end();
    }
    CrossPromoData* Find(const std::string& gameName) {
        const auto it = std::find_if(datas.begin(), datas.end(),
                                     [&](const CrossPromoData& data) { return data.gameName == gameName; });
        return it == datas.end() ? nullptr : &*it;
    }
};

// Pressed games and the day of the last full window, kept under "CrossPromo.Save".
struct CrossPromoSave {
    std::vector<std::string> clickedGameNames;
    // The local day of the year the full window last showed (0: never).
    int showDay = 0;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("clickedGameNames", clickedGameNames)("showDay", showDay);
    }
    void SetClicked(const std::string& gameName) {
        if (!IsClicked(gameName))
            clickedGameNames.push_back(gameName);
    }
    bool IsClicked(const std::string& gameName) const {
        return std::find(clickedGameNames.begin(), clickedGameNames.end(), gameName) != clickedGameNames.end();
    }
};

} // namespace Loomkit::CrossPromo
