#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Vibration {

// The vibration setting and the player of every pulse; the board's sound controller gets the
// player when a level has loaded.
class VibrationModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Vibration
