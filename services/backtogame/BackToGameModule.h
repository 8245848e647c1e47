#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::BackToGame {

// The back-to-game prompt: its model and two signals, the prompt's view and its two buttons.
class BackToGameModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::BackToGame
