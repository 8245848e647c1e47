#pragma once

#include "engine/base/CallbackList.h"
#include "framework/ui/LoomButton.h"

#include <string>

namespace Loomkit::Utils::UI {

// A button that opens a link (through the application layer) when clicked while it is enabled.
class UrlButton : public Loomkit::UI::LoomButton {
public:
    std::string url;

    const std::string& Url() const { return url; }
    void SetUrl(std::string value) { url = std::move(value); }
    // Opens `url`; an empty one opens nothing.
    void OpenUrl() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Loom::Connection openHandle;
};

} // namespace Loomkit::Utils::UI
