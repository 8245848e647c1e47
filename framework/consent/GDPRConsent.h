#pragma once

namespace Loomkit::GDPR {

// The stored answer to the data-protection notice, shared by the consent window and its button.
inline constexpr const char* IS_ACCEPTED_KEY = "GDPR.isAccepted";
// Where start-up goes once consent is given.
inline constexpr const char* SPLASH_SCENE = "SplashScene";

} // namespace Loomkit::GDPR
