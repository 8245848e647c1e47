/*
 * Declares the context module that registers the mediators of the no-hints window's buttons.
 */
#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::NoHints {

class NoHintsModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::NoHints
