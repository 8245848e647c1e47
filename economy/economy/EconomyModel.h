#pragma once

#include "economy/economy/EconomyConfig.h"
#include "economy/economy/EconomySave.h"
#include "economy/economy/EconomySignals.h"
#include "engine/base/CallbackList.h"
#include "framework/context/InjectionBinder.h"
#include "framework/prefs/CustomPP.h"
#include "framework/prefs/JSONSave.h"

#include <cstdint>
#include <string>

namespace Loomkit::Economy {

// The player's hints balance and skins, with the skin that is active. The record is read once,
// when the model is made, and written a second after each change.
class EconomyModel : public Utils::Structures::JSONSave<EconomySave> {
public:
    static constexpr const char* SAVE_KEY = "Economy.Save";
    static constexpr const char* IS_NEW_KEY = "Economy.IsNew";

    EconomyConfig* economyConfig = nullptr;
    ActiveSkinChangedSignal* activeSkinChanged = nullptr;
    void Inject(Context::Injector& inject) { inject(economyConfig)(activeSkinChanged); }

    // After the balance, after the owned or the active skins changed.
    Loom::CallbackList<> OnHintsRefresh;
    Loom::CallbackList<> OnSkinsRefresh;

    // True only until the first model of a new player was made: that start pays one hint.
    Prefs::BoolPP isNew{IS_NEW_KEY, true};

    EconomyModel();
    // Announces the stored active skin once, so the board's scheme follows it from the start.
    void PostConstruct();

    std::int32_t NumHints() const { return save.hints; }
    void AddHint() { AddHints(1); }
    // No bound and no check: the callers pay rewards.
    void AddHints(std::int32_t amount);
    // Spends one hint when there is one; the balance never goes below 0.
    bool TryUseHint();

    bool IsSkinUnlocked(const std::string& itemID) const { return save.IsSkinUnlocked(itemID); }
    // Unlocks a configured skin not owned yet; activation is separate.
    bool TryUnlockSkin(const std::string& itemID);
    const std::string& ActiveSkin() const { return save.activeSkin; }
    // Nothing when it is the active skin already; ownership is the caller's business.
    void SetActiveSkin(const std::string& itemID);

    // Takes a record from another device: its configured skins, its active skin, the larger balance.
    void Merge(const EconomySave& cloudSaveData);
    // Announces everything again after merged data arrived.
    void OnLevelDataFetched();
};

} // namespace Loomkit::Economy
