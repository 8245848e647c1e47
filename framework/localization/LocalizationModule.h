#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Localization {

// The texts of every language: the model, the device's language, the tables read from the content
// folder at start-up, and the text elements' lookup of the keys they hold.
class LocalizationModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void Initialize() override;
};

} // namespace Loomkit::Localization
