/*
 * Connects the skins screen's factory, toggle command and mediators to the context.
 */
#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Marketplace {

class MarketplaceModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::Marketplace
