#pragma once

#include "framework/consent/GDPRConsent.h"

namespace Loom {

class Scene;

// Scene names of the player's start-up: the consent scene, the splash (loading step) and the
// framework scene that holds the application context, the tabs and the windows.
inline constexpr const char* CONSENT_SCENE = "GDPRScene";
inline constexpr const char* SPLASH_SCENE = Loomkit::GDPR::SPLASH_SCENE;

struct ShellSettings {
    // Real seconds the splash waits for the remote services' dependency check.
    float dependencyTimeout = 5.0f;
    // Real seconds the splash is shown at least (a window in real time); runs that step fixed game
    // time a frame (headless, --unpaced, --fixed-dt) keep 0, so their frame numbers stay as they are.
    float minimumSplashSeconds = 0.0f;
};

// Registers the consent and splash scenes (once per process). The framework scene is registered
// with the kernel (KernelStartup.h).
void RegisterShellScenes(const ShellSettings& settings);

void BuildConsentScene(Scene& scene);
void BuildSplashScene(Scene& scene, const ShellSettings& settings);

} // namespace Loom
