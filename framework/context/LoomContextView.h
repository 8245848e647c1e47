#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Loomkit::Context {

// The scene component that hosts the context: it makes the context in its creation step and,
// when `autoStartContext` is set, starts it in its start step. Once per frame it gives the
// context its safe point.
template <typename T> class LoomContextView : public Loom::Component {
public:
    bool autoStartContext = true;

    T* Context() const { return context.get(); }

protected:
    void Awake() override { context = std::make_unique<T>(); }
    void Start() override {
        if (autoStartContext && !context->IsStarted())
            context->Start();
    }
    void LateUpdate() override { context->CollectReleasedCommands(); }
    void OnDestroy() override { context.reset(); }

private:
    std::unique_ptr<T> context;
};

} // namespace Loomkit::Context
