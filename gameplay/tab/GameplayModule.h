#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Gameplay {

// The gameplay feature's bindings: the signal of a freshly loaded gameplay scene and the
// gameplay tab's mediator.
class GameplayModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::Gameplay
