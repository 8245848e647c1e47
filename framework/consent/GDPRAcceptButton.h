#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "framework/consent/GDPRConsent.h"
#include "framework/prefs/CustomPP.h"

namespace Loomkit::GDPR {

// The accept button of the consent window: it squashes while pressed, and a click stores the
// consent and loads the splash scene. A second click while the load is pending does nothing.
class GDPRAcceptButton : public Loom::Component,
                         public Loom::IPointerDownHandler,
                         public Loom::IPointerUpHandler,
                         public Loom::IPointerClickHandler {
public:
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float PRESS_DURATION = 0.05f;
    static constexpr float RELEASE_DURATION = 0.1f;

    Prefs::BoolPP isAccepted{IS_ACCEPTED_KEY, false};

    void OnPointerDown(const Loom::PointerEventData& data) override;
    void OnPointerUp(const Loom::PointerEventData& data) override;
    void OnPointerClick(const Loom::PointerEventData& data) override;

private:
    bool loading = false;
};

} // namespace Loomkit::GDPR
