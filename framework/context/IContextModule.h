#pragma once

namespace Loomkit::Context {

// A feature module: `MapBindings` declares the feature's bindings, `Initialize` runs once all
// modules have mapped theirs.
class IContextModule {
public:
    virtual ~IContextModule() = default;
    virtual void MapBindings() = 0;
    virtual void Initialize() = 0;
};

// Run at the very end of the context's start-up, with its fields filled.
class IContextInitializer {
public:
    virtual ~IContextInitializer() = default;
    virtual void InitializeContext() = 0;
};

} // namespace Loomkit::Context
