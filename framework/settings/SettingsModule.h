#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Settings {

// The settings button and the settings window's switches and language choice.
class SettingsModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // Tells the board the stored colour symbols setting.
    void Initialize() override;
};

} // namespace Loomkit::Settings
