#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Windows {

// Windows: the stack model, the scene's window factory, the shown and hidden signals, and the
// close button's mediator.
class WindowModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Windows
