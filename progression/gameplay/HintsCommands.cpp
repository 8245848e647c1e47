/*
 * Turns a press of the hints button into a toggle, a payment or a window, and passes display
 * changes to the facade.
 */
#include "progression/gameplay/HintsCommands.h"

#include "economy/nohints/NoHintsWindow.h"
#include "framework/api/LoomApi.h"

namespace Loomkit::Gameplay {

void ToggleHintCommand::Execute() {
    // Asked first, so a hint already paid for never reaches TryUseHint.
    if (hintsModel->WasHintActivated()) {
        hintsModel->ToggleHint();
    } else if (economyModel->TryUseHint()) {
        hintsModel->ToggleHint();
    } else {
        windowFactory->CreateWindow<NoHints::NoHintsWindow>().Show();
    }
}

void DispatchLoomApiHintCommand::Execute() {
    if (hintsModel->IsHintActive())
        Api::LoomApi::HintsActivated.Dispatch();
    else
        Api::LoomApi::HintsDeactivated.Dispatch();
}

} // namespace Loomkit::Gameplay
