#pragma once

#include "framework/ui/LoomFactory.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpackscreens/LevelButton.h"
#include "progression/levelpackscreens/LevelPackCard.h"

#include <vector>

namespace Loomkit::LevelPacks {

// Pooled pack cards, filled from the pack configuration.
class LevelPackButtonFactory : public UI::LoomFactory<LevelPackButton> {
public:
    LevelPacksConfig* levelPacksConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(levelPacksConfig); }

    // The star pack's card first when it has levels, then one per ordinary pack.
    std::vector<LevelPackButton*> GetButtons();
    // The packs of those cards, in that order.
    std::vector<int> PackIDs() const;
    LevelPackButton& GetInstance(int packID);
    using UI::LoomFactory<LevelPackButton>::GetInstance;

    // Fills a card (or a panel's card) from the pack's configuration.
    static void SetData(LevelPackInfoView& infoView, const LevelPackData& data, int packID);
};

// Pooled level buttons of the open pack.
class LevelButtonFactory : public UI::LoomFactory<LevelButton> {
public:
    LevelPacksConfig* levelPacksConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(levelPacksConfig); }

    // One button per configured level of the pack (none for an unknown pack).
    std::vector<LevelButton*> GetButtons(int packID);
    LevelButton& GetInstance(int packID, int levelID);
    using UI::LoomFactory<LevelButton>::GetInstance;
};

} // namespace Loomkit::LevelPacks
