/*
 * Decides whether a promoted game may show, and keeps the pressed games and the last window day in
 * the save. Init must run after injection, since it reads the configuration; until then GetData
 * gives nothing. Pictures arrive through callbacks and are stored in the configuration's own
 * entries, which is what makes a game ready for CanShow and the randomizers.
 */
#include "services/crosspromo/CrossPromoModel.h"

#include "engine/app/WallClock.h"
#include "framework/imagecache/ImageCache.h"
#include "services/crosspromo/CrossPromoViews.h"

namespace Loomkit::CrossPromo {

void CrossPromoModel::Init() {
    sameForAll = std::make_unique<CrossPromoRandomizer::SameForAll>(*config, save);
    randomPerPlacement = std::make_unique<CrossPromoRandomizer::RandomPerPlacement>(*config, save);
    // Connected before the first load; each later change asks for the pictures again, as new
    // entries start without them.
    configChanged = config->OnChanged.Add([this](Config::AbstractConfig&) { LoadImages(); });
    randomizer =
        config->randomMode == CrossPromoRandomMode::RandomPerPlacement ? randomPerPlacement.get() : sameForAll.get();
    LoadImages();
}

void CrossPromoModel::LoadImages() {
    const std::weak_ptr<CrossPromoModel*> model = alive;
    for (const CrossPromoData& data : config->datas) {
        // Pressed games are not offered again, so their pictures are not requested.
        if (save.IsClicked(data.gameName))
            continue;
        for (const CrossPromoType type : {CrossPromoType::Interstitial, CrossPromoType::Banner}) {
            const std::string url = data.GetImageUrl(type);
            // Looked up by name when the picture comes: the configuration may have changed meanwhile.
            Utils::Structures::ImageCache::Load(
                url,
                [model, name = data.gameName, url, type](const Utils::Structures::CachedImage& image) {
                    const std::shared_ptr<CrossPromoModel*> self = model.lock();
                    if (!self)
                        return;
                    CrossPromoData* found = (*self)->config->Find(name);
                    // A picture is kept only if the game still names the same address: if the
                    // banner moved from A to B meanwhile, the late answer for A is dropped.
                    if (found != nullptr && found->GetImageUrl(type) == url)
                        found->Part(type)->image = image;
                },
                [] {});
        }
    }
}

std::optional<CrossPromoData> CrossPromoModel::GetData() {
    return randomizer ? randomizer->GetData() : std::nullopt;
}

void CrossPromoModel::SetClicked(const CrossPromoData& data) {
    save.SetClicked(data.gameName);
    Save();
}

bool CrossPromoModel::CanShow(CrossPromoPlacement placement) {
    // The full window has three extra conditions. Shown on day 45, it stays away for the rest of
    // that day; with a minimum of 10 levels, 9 completed are too few and 10 suffice.
    if (placement == CrossPromoPlacement::Interstitial) {
        if (save.showDay == Loom::WallClock::LocalDayOfYear())
            return false;
        if (levelPacksModel->NumCompletedLevels() < config->minLevelsCompleted)
            return false;
        if (!config->IsPlacementEnabled(CrossPromoPlacement::Interstitial))
            return false;
    }
    // One game with both pictures, not yet pressed and with a weight above zero is enough.
    return std::any_of(config->datas.begin(), config->datas.end(), [this](const CrossPromoData& data) {
        return data.IsReady() && !save.IsClicked(data.gameName) && data.weight > 0.0f;
    });
}

bool CrossPromoModel::TryShowInterstitial() {
    if (!CanShow(CrossPromoPlacement::Interstitial))
        return false;
    windowFactory->CreateWindow<CrossPromoWindow>().Show(0.0f);
    // The day is stored only when the window was really opened, so a refused attempt does not use
    // up the day's showing.
    save.showDay = Loom::WallClock::LocalDayOfYear();
    Save();
    return true;
}

} // namespace Loomkit::CrossPromo
