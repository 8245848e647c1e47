/*
 * Plugs the daily bonus into the application context by mapping its bindings.
 */
#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::DailyBonus {

class DailyBonusModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::DailyBonus
