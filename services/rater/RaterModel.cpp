/*
 * Offers the rating prompt on a level load that follows a refresh of the level packs, within the
 * stored limits. The refresh sets a flag, the command takes it on the next load, and the model
 * then checks the limits, calls the service and records the showing.
 */
#include "services/rater/RaterModel.h"

#include "engine/app/WallClock.h"

#include <utility>

namespace Loomkit::Rater {

void RaterModel::PostConstruct() {
    refreshHandle = levelPacksModel->OnRefresh.Add([this](std::int32_t, std::int32_t) { levelWonSinceLoad = true; });
}

void TryShowRaterCommand::Execute() {
    // Reads and clears in one step, so an offer the limits refuse is used up too.
    if (!std::exchange(raterModel->levelWonSinceLoad, false))
        return;
    raterModel->TryShowRater();
}

bool RaterModel::CanShow() {
    if (rateClicked.Value())
        return false;
    if (showDay.Value() == Loom::WallClock::LocalDayOfYear())
        return false;
    if (tryCount.Value() >= raterConfig->maxTryCount)
        return false;
    return levelPacksModel->NumCompletedLevels() >= raterConfig->minLevelsCompleted;
}

bool RaterModel::TryShowRater() {
    if (!CanShow())
        return false;
    raterService->ShowRater();
    tryCount.Value(tryCount.Value() + 1);
    showDay.Value(Loom::WallClock::LocalDayOfYear());
    return true;
}

void RaterModel::RateClicked() {
    raterService->RateClicked();
    rateClicked.Value(true);
}

} // namespace Loomkit::Rater
