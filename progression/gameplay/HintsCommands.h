#pragma once

#include "economy/economy/EconomyModel.h"
#include "framework/context/LoomCommand.h"
#include "framework/windows/WindowFactory.h"
#include "progression/gameplay/HintsModel.h"

namespace Loomkit::Gameplay {

// The hints button was pressed: free when the hint was paid for in this level, else one hint from
// the balance, else the no-hints window (and the display stays as it is).
class ToggleHintCommand : public Context::LoomCommand {
public:
    Economy::EconomyModel* economyModel = nullptr;
    HintsModel* hintsModel = nullptr;
    Windows::WindowFactory* windowFactory = nullptr;
    void Inject(Context::Injector& inject) override { inject(economyModel)(hintsModel)(windowFactory); }
    void Execute() override;
};

// Tells the board of the gameplay scene, through the facade, that the hint display went on or off.
class DispatchLoomApiHintCommand : public Context::LoomCommand {
public:
    HintsModel* hintsModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(hintsModel); }
    void Execute() override;
};

} // namespace Loomkit::Gameplay
