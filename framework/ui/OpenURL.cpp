/*
 * Passes a non-empty url to the application layer on request.
 */
#include "framework/ui/OpenURL.h"

#include "engine/app/Application.h"

namespace Loomkit::Utils::Behaviours {

void OpenURL::Open() const {
    if (!url.empty())
        Loom::Application::OpenURL(url);
}

} // namespace Loomkit::Utils::Behaviours
