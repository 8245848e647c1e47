#pragma once

#include "engine/base/CallbackList.h"
#include "framework/back/BackHandler.h"

namespace Loomkit::Windows {

class WindowFade;

// The back key while a window is shown: closes the top window when it allows closing by the
// dimming layer, otherwise swallows the press. Enabled only while the dimming layer shows.
class WindowFadeBackHandler : public Back::BackHandler {
public:
    void Back() override;

protected:
    void Awake() override;

private:
    WindowFade* Fade() const;
};

} // namespace Loomkit::Windows
