#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::UI {

// The interface feature. It binds nothing in the container: its only step is to tell the
// configuration loader about UIColorConfig, so the theme is loaded and injectable by its class.
class UIModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::UI
