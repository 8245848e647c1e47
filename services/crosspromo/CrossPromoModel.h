#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/prefs/JSONSave.h"
#include "framework/windows/WindowFactory.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "services/crosspromo/CrossPromoConfig.h"
#include "services/crosspromo/CrossPromoRandomizer.h"

#include <memory>
#include <optional>

namespace Loomkit::CrossPromo {

// Which promoted game shows where, the pressed games and the day of the last full window. The
// pictures come through the image cache; a game shows only once both of its pictures are there.
class CrossPromoModel : public Utils::Structures::JSONSave<CrossPromoSave> {
public:
    static constexpr const char* SAVE_KEY = "CrossPromo.Save";

    CrossPromoConfig* config = nullptr;
    LevelPacks::LevelPacksModel* levelPacksModel = nullptr;
    Windows::WindowFactory* windowFactory = nullptr;
    void Inject(Context::Injector& inject) { inject(config)(levelPacksModel)(windowFactory); }

    CrossPromoModel() : JSONSave(SAVE_KEY) {}
    ~CrossPromoModel() override = default;

    // Makes the randomizers, loads the pictures and loads them again whenever the configuration changes.
    void Init();
    // The game to show now; none when no game can be shown.
    std::optional<CrossPromoData> GetData();
    void SetClicked(const CrossPromoData& data);
    // Whether the placement has a game to show (the full window also once a day, after enough
    // levels, and only when enabled).
    bool CanShow(CrossPromoPlacement placement);
    // Shows the full window when it may; reports whether it did.
    bool TryShowInterstitial();

    std::unique_ptr<ICrossPromoRandomizer> sameForAll;
    std::unique_ptr<ICrossPromoRandomizer> randomPerPlacement;
    ICrossPromoRandomizer* randomizer = nullptr;

private:
    void LoadImages();

    Loom::Connection configChanged;
    // Answers of the image cache that come after the model went find it expired.
    std::shared_ptr<CrossPromoModel*> alive = std::make_shared<CrossPromoModel*>(this);
};

} // namespace Loomkit::CrossPromo
