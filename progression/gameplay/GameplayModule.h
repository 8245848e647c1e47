#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Gameplay {

// The gameplay flow's model, signals and commands, and the gameplay tab's mediator.
class GameplayModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Gameplay
