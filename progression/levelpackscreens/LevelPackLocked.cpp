/*
 * Opens the window that explains why a pack is locked. The module binds the signal to the command,
 * so a dispatched pack id arrives in Execute, which picks the star window or the ordinary one,
 * puts the values into that window's constructor object and passes it to the window factory.
 * Construct then writes them into whichever widgets the window has.
 */
#include "progression/levelpackscreens/LevelPackLocked.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/StarPackModel.h"

#include <stdexcept>

namespace Loomkit::LevelPackLocked {

using LevelPacks::StarPack;

void LevelPackLockedWindowConstructor::Construct(LevelPackLockedWindow& window) {
    if (!levelPacksConfig)
        throw std::logic_error("LevelPackLockedWindowConstructor needs the levelPacksConfig");
    const LevelPacks::LevelPackData* pack = levelPacksConfig->GetPack(packID);
    if (!pack)
        throw std::invalid_argument("LevelPackLockedWindowConstructor: no pack " + std::to_string(packID));
    if (window.background)
        window.background->SetColor(pack->color);
}

std::string StarPackLockedWindowConstructor::CounterText(int stars, int totalStars) {
    return "(★ " + std::to_string(stars) + "/" + std::to_string(totalStars) + ")";
}

void StarPackLockedWindowConstructor::Construct(StarPackLockedWindow& window) {
    if (window.counterText)
        window.counterText->SetText(CounterText(stars, totalStars));
}

void ShowLevelPackLockedCommand::Execute() {
    if (packID == StarPack::ID) {
        StarPackLockedWindowConstructor constructor;
        // Both counts are read once, as the window opens, so its text does not follow later
        // progress.
        constructor.stars = starPackModel->CurrentStarsToNextLevel();
        constructor.totalStars = starPackModel->TotalStarsToNextLevel();
        windowFactory->CreateWindow<StarPackLockedWindow>(constructor).Show(0.0f);
        return;
    }
    LevelPackLockedWindowConstructor constructor;
    // Execute sets just the id; the configuration has to arrive through the constructor's own
    // Inject, or Construct throws.
    constructor.packID = packID;
    windowFactory->CreateWindow<LevelPackLockedWindow>(constructor).Show(0.0f);
}

void LevelPackLockedModule::MapBindings() {
    injectionBinder->BindSingleton<ShowLevelPackLockedSignal>();
    BindSignalToCommand<ShowLevelPackLockedSignal, ShowLevelPackLockedCommand>();
}

} // namespace Loomkit::LevelPackLocked
