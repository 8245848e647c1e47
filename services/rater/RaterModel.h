#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/prefs/CustomPP.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "services/rater/IRaterService.h"
#include "services/rater/RaterConfig.h"

namespace Loomkit::Rater {

// When the rating prompt may show: at most once a calendar day, at most `maxTryCount` times, after
// enough completed levels, and never again once a rate button was pressed.
class RaterModel {
public:
    static constexpr const char* RATE_CLICKED_KEY = "Rater.RateClicked";
    static constexpr const char* TRY_COUNT_KEY = "Rater.TryCount";
    static constexpr const char* SHOW_DAY_KEY = "Rater.ShowDay";

    LevelPacks::LevelPacksModel* levelPacksModel = nullptr;
    RaterConfig* raterConfig = nullptr;
    IRaterService* raterService = nullptr;
    void Inject(Context::Injector& inject) { inject(levelPacksModel)(raterConfig)(raterService); }

    Prefs::BoolPP rateClicked{RATE_CLICKED_KEY, false};
    Prefs::IntPP tryCount{TRY_COUNT_KEY, 0};
    // The local day of the year of the last prompt.
    Prefs::IntPP showDay{SHOW_DAY_KEY, 0};

    // Watches the progress: the prompt is offered as the level after a won one loads.
    void PostConstruct();

    bool CanShow();
    bool TryShowRater();
    void RateClicked();

    // A level was won since the last offer was considered.
    bool levelWonSinceLoad = false;

private:
    Loom::Connection refreshHandle;
};

// A level has loaded: after a won level the prompt is offered (within its limits), never on the
// start-up load, so it does not come between the player and the board they came for.
class TryShowRaterCommand : public Context::LoomCommand {
public:
    RaterModel* raterModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(raterModel); }
    void Execute() override;
};

} // namespace Loomkit::Rater
