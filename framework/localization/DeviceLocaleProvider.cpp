/*
 * Decides anew on each call and caches nothing, so a changed choice counts from the next call; an
 * overridden locale means the stored choice is not even read.
 */
#include "framework/localization/DeviceLocaleProvider.h"

#include "engine/app/Application.h"

namespace Loomkit::Localization {

Language DeviceLocaleProvider::GetCurrentLanguage() {
    if (!Loom::Application::IsLocaleOverridden()) {
        const std::optional<std::string> chosen = chosenLanguage.Value();
        if (chosen && !chosen->empty())
            return Language::FromCode(*chosen);
    }
    const Loom::Application::Locale device = Loom::Application::DeviceLocale();
    return Language(device.language, device.region);
}

} // namespace Loomkit::Localization
