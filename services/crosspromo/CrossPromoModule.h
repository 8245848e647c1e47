#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::CrossPromo {

// Binds the cross-promotion: its model, its configuration and the mediators of its placements.
// The game's context does not add it yet.
class CrossPromoModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::CrossPromo
