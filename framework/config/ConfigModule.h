#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Config {

// First module of the context: configuration objects become injectable by their class in its
// Initialize, before any other module initializes. Feature modules register their
// configuration classes with ConfigClasses while mapping.
class ConfigModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Config
