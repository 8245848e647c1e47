#include "app/ShellScenes.h"

#include "app/KernelStartup.h"
#include "framework/ui/ShellUi.h"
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
#include "framework/ui/SafeArea.h"

namespace Loom {

using namespace ShellUi;

namespace {

SceneObject& ScreenCanvas(const std::string& name, Scene& scene) {
    SceneObject& root = SceneObject::Create(name, scene);
    // Whole in any window shape, as the main interface.
    root.AddComponent<Canvas>().SetExpand(true);
    root.AddComponent<GraphicRaycaster>();
    Fill(Element("Background", root), BOARD_BACKGROUND);
    RectOf(*root.FindChild("Background")).Stretch();
    return root;
}

// The screen's content keeps out of the notch and the home indicator; the background fills it all.
SceneObject& SafeContent(SceneObject& root) {
    SceneObject& safe = Element("SafeArea", root);
    RectOf(safe).Stretch();
    safe.AddComponent<Loomkit::Utils::UI::SafeArea>();
    return safe;
}

} // namespace

void BuildConsentScene(Scene& scene) {
    SceneObject& root = ScreenCanvas("Consent", scene);

    SceneObject& window = Element("GDPRWindow", SafeContent(root));
    RectOf(window).Place({0.5f, 0.5f}, {460.0f, 560.0f});
    Fill(window, PANEL, 36.0f);

    SceneObject& title = Element("Title", window);
    RectOf(title).Place({0.5f, 1.0f}, {400.0f, 80.0f}, {0.0f, -44.0f});
    Label(title, "IDS_CONSENT_TITLE", UiFont::DisplayBold, 44.0f, TEXT);

    SceneObject& notice = Element("Notice", window);
    RectOf(notice).Place({0.5f, 0.5f}, {396.0f, 260.0f}, {0.0f, 24.0f});
    Text& text = Label(notice, "IDS_CONSENT_NOTE", UiFont::Body, 28.0f, MUTED_TEXT);
    text.SetBestFit(true, 18.0f);

    SceneObject& accept = ButtonShape("GDPRAccept", window, "IDS_ACCEPT", CONFIRM, DARK_TEXT, {300.0f, 92.0f},
                                      {0.5f, 0.0f}, {0.0f, 48.0f});
    accept.AddComponent<Loomkit::GDPR::GDPRAcceptButton>();
    // Last, once the window is complete: a returning player's window hides itself here.
    window.AddComponent<Loomkit::GDPR::GDPRWindow>();
}

void BuildSplashScene(Scene& scene, const ShellSettings& settings) {
    SceneObject& root = ScreenCanvas("Splash", scene);
    SceneObject& content = SafeContent(root);
    SceneObject& title = Element("GameName", content);
    RectOf(title).Place({0.5f, 0.55f}, {480.0f, 200.0f});
    Label(title, "IDS_GAME_NAME", UiFont::DisplayBold, 150.0f, TEXT);
    SceneObject& tagline = Element("Tagline", content);
    RectOf(tagline).Place({0.5f, 0.55f}, {440.0f, 60.0f}, {0.0f, -130.0f});
    Label(tagline, "IDS_TAGLINE", UiFont::Body, 30.0f, MUTED_TEXT);

    auto& loader = SceneObject::Create("LoadScene", &root).AddComponent<Loomkit::Startup::LoadScene>();
    loader.FrameworkScene = FRAMEWORK_SCENE;
    loader.dependencyTimeout = settings.dependencyTimeout;
}

void RegisterShellScenes(const ShellSettings& settings) {
    if (!SceneManager::IsRegistered(CONSENT_SCENE))
        SceneManager::RegisterScene(CONSENT_SCENE, BuildConsentScene);
    if (!SceneManager::IsRegistered(SPLASH_SCENE))
        SceneManager::RegisterScene(SPLASH_SCENE, [settings](Scene& scene) { BuildSplashScene(scene, settings); });
}

} // namespace Loom
