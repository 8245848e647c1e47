/*
 * Builds the two screens a player passes before the framework scene: the consent window and the
 * splash screen. Both start from ScreenCanvas, which gives a canvas with a full-size background,
 * and put their content in a safe frame on top. RegisterShellScenes hands the builders to the
 * scene manager, which runs them when the scene is loaded; the splash settings travel along inside
 * its builder.
 */
#include "app/ShellScenes.h"

#include "app/KernelStartup.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/consent/GDPRAcceptButton.h"
#include "framework/consent/GDPRWindow.h"
#include "framework/startup/LoadScene.h"
#include "framework/ui/Kit.h"

namespace Loom {

namespace Kit = Loomkit::UI::Kit;
using Kit::Element;
using Kit::RectOf;

namespace {

SceneObject& ScreenCanvas(const std::string& name, Scene& scene) {
    SceneObject& root = SceneObject::Create(name, scene);
    // Whole in any window shape, as the main interface.
    root.AddComponent<Canvas>().SetExpand(true);
    root.AddComponent<GraphicRaycaster>();
    Kit::Panel(Element("Background", root), "boardBackground");
    // Finds the element made just above by its name, so both strings must stay the same: the
    // result is dereferenced unchecked.
    RectOf(*root.FindChild("Background")).Stretch();
    return root;
}

} // namespace

void BuildConsentScene(Scene& scene) {
    SceneObject& root = ScreenCanvas("Consent", scene);

    // The screen's content keeps out of the notch and the home indicator; the background fills it all.
    SceneObject& window = Kit::Child(Kit::SafeFrame(root), "GDPRWindow", Kit::CENTER, {460.0f, 560.0f});
    Kit::Panel(window, "panel", "window");
    Kit::Label(Kit::Child(window, "Title", Kit::TOP, {400.0f, 80.0f}, {0.0f, -44.0f}), "IDS_CONSENT_TITLE",
               "consentTitle", "text");
    Kit::Label(Kit::Child(window, "Notice", Kit::CENTER, {396.0f, 260.0f}, {0.0f, 24.0f}), "IDS_CONSENT_NOTE",
               "consentNote", "mutedText");
    SceneObject& accept = Kit::Button(window, "GDPRAccept", "IDS_ACCEPT", {"confirm", "darkText"}, Kit::BOTTOM,
                                      {300.0f, 92.0f}, {0.0f, 48.0f});
    accept.AddComponent<Loomkit::GDPR::GDPRAcceptButton>();
    // Last, once the window is complete: a returning player's window hides itself here.
    window.AddComponent<Loomkit::GDPR::GDPRWindow>();
}

void BuildSplashScene(Scene& scene, const ShellSettings& settings) {
    SceneObject& root = ScreenCanvas("Splash", scene);
    SceneObject& content = Kit::SafeFrame(root);
    Kit::Label(Kit::Child(content, "GameName", {0.5f, 0.55f}, {480.0f, 200.0f}), "IDS_GAME_NAME", "gameName", "text");
    Kit::Label(Kit::Child(content, "Tagline", {0.5f, 0.55f}, {440.0f, 60.0f}, {0.0f, -130.0f}), "IDS_TAGLINE", "lead",
               "mutedText");

    // The fields below are filled after AddComponent has returned, so anything the loader does
    // while being added still sees its own defaults.
    auto& loader = SceneObject::Create("LoadScene", &root).AddComponent<Loomkit::Startup::LoadScene>();
    loader.FrameworkScene = FRAMEWORK_SCENE;
    loader.dependencyTimeout = settings.dependencyTimeout;
    // The program passes 1.5 seconds for a window in real time and 0 for runs with a fixed time
    // step.
    loader.minimumSeconds = settings.minimumSplashSeconds;
}

void RegisterShellScenes(const ShellSettings& settings) {
    if (!SceneManager::IsRegistered(CONSENT_SCENE))
        SceneManager::RegisterScene(CONSENT_SCENE, BuildConsentScene);
    // The builder keeps its own copy of the settings because it runs after this call, when the
    // caller's temporary is gone. If the name is already registered, the settings of the first
    // registration stay in force and these are ignored.
    if (!SceneManager::IsRegistered(SPLASH_SCENE))
        SceneManager::RegisterScene(SPLASH_SCENE, [settings](Scene& scene) { BuildSplashScene(scene, settings); });
}

} // namespace Loom
