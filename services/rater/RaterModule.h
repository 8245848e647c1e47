#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Rater {

class RaterModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Rater
