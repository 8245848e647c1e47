/*
 * Opens a link on click, holding the click connection from OnEnable until OnDisable resets it; an
 * empty link is ignored.
 */
#include "framework/ui/UrlButton.h"

#include "engine/app/Application.h"

namespace Loomkit::Utils::UI {

void UrlButton::OpenUrl() const {
    if (!url.empty())
        Loom::Application::OpenURL(url);
}

void UrlButton::OnEnable() {
    openHandle = OnClick.Add([this] { OpenUrl(); });
}

void UrlButton::OnDisable() {
    openHandle.Reset(); // a disabled link opens nothing
}

} // namespace Loomkit::Utils::UI
