/*
 * Declares the context module for ads, which holds an engine callback handle together with a flag
 * for whether it is subscribed.
 */
#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Ads {

class AdsModule : public Context::ContextModule {
public:
    ~AdsModule() override;
    void MapBindings() override;
    void Initialize() override;

private:
    Loom::CallbackHandle focusHandle;
    bool focusSubscribed = false;
};

} // namespace Loomkit::Ads
