#pragma once

#include "engine/scene/Component.h"
#include "framework/consent/GDPRConsent.h"
#include "framework/prefs/CustomPP.h"

namespace Loomkit::GDPR {

// The consent window of the consent scene. A player who accepted before never sees it: in its
// creation step it hides its own object and moves on to the splash scene.
class GDPRWindow : public Loom::Component {
public:
    Prefs::BoolPP isAccepted{IS_ACCEPTED_KEY, false};

protected:
    void Awake() override;
};

} // namespace Loomkit::GDPR
