#pragma once

#include "economy/economy/EconomyModel.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"

// Names the board colour scheme of the level in play in the facade's current skin: "starpack"
// for a star pack level, otherwise the player's active skin. The one writer of that value.
class SetLoomApiCurrentSkinCommand : public Loomkit::Context::LoomCommand {
public:
    Loomkit::Economy::EconomyModel* economyModel = nullptr;
    void Inject(Loomkit::Context::Injector& inject) override { inject(economyModel); }
    void Execute() override;
};
