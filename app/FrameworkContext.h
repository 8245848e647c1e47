#pragma once

#include "app/FrameworkContextInitializer.h"
#include "framework/context/LoomContext.h"
#include "framework/context/LoomContextView.h"

namespace Loomkit::Context {

// The application's context. Its modules, in this fixed order (configuration first, analytics
// last), are the features that exist in the build; each feature adds its module in its place.
class FrameworkContext : public LoomContext<FrameworkContextInitializer> {
protected:
    void AddModules() override;
};

// Placed in the framework scene; makes and starts the application's context.
class FrameworkContextView : public LoomContextView<FrameworkContext> {};

} // namespace Loomkit::Context
