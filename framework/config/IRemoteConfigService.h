#pragma once

#include "engine/base/CallbackList.h"
#include "framework/config/AbstractConfig.h"

namespace Loomkit::Config {

// The source of remote configuration values.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // Invoked on the main thread when new remote values became active.
    Loom::CallbackList<> OnChanged;
    virtual void Init() = 0;
    // Applies the remote value of the config's configID, if it is remote and a value is known.
    virtual void TryApplyRemote(AbstractConfig* config) = 0;
};

// Bound when the remote service cannot work: configs keep their shipped values.
class NullRemoteConfigService final : public IRemoteConfigService {
public:
    void Init() override {}
    void TryApplyRemote(AbstractConfig*) override {}
};

} // namespace Loomkit::Config
