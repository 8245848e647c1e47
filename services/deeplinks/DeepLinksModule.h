#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::DeepLinks {

// The install origin from deep links: the model and its two signals; on the desktop the link the program
// was started with is its one service.
class DeepLinksModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::DeepLinks
