#include "progression/result/ResultWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/ShellUi.h"
#include "progression/result/ResultWindow.h"

#include <cstdint>
#include <string>

namespace Loomkit::Result {

using namespace Loom;
using namespace Loom::ShellUi;

namespace {

// The result window's burst once its stars are awarded: canvas units, +y up.
ParticleEmitterSettings CelebrationParticles() {
    ParticleEmitterSettings burst;
    burst.looping = false;
    burst.duration = 0.1f;
    burst.rate = 0.0f;
    burst.burst = 44;
    burst.maxParticles = 64;
    burst.lifetimeMin = 0.9f;
    burst.lifetimeMax = 1.5f;
    burst.speedMin = 280.0f;
    burst.speedMax = 480.0f;
    burst.directionDegrees = 90.0f;
    burst.spreadDegrees = 100.0f;
    burst.emitHalfExtents = {90.0f, 10.0f};
    burst.gravity = {0.0f, -900.0f};
    burst.startSize = 20.0f;
    burst.endSize = 8.0f;
    burst.startColor = ACCENT;
    burst.endColor = ACCENT.WithAlpha(0.0f);
    burst.shape = Shape::Star;
    burst.seed = 11;
    return burst;
}

// One star's sparkles as it lights: a quick ring of dots in the star's colour.
ParticleEmitterSettings StarSparkles(int index) {
    ParticleEmitterSettings sparkles;
    sparkles.looping = false;
    sparkles.duration = 0.05f;
    sparkles.rate = 0.0f;
    sparkles.burst = 16;
    sparkles.maxParticles = 20;
    sparkles.lifetimeMin = 0.35f;
    sparkles.lifetimeMax = 0.6f;
    sparkles.speedMin = 160.0f;
    sparkles.speedMax = 320.0f;
    sparkles.spreadDegrees = 360.0f;
    sparkles.startSize = 16.0f;
    sparkles.endSize = 4.0f;
    sparkles.startColor = Color(1.0f, 0.92f, 0.62f, 1.0f);
    sparkles.endColor = ACCENT.WithAlpha(0.0f);
    sparkles.shape = Shape::Disc;
    sparkles.seed = 21u + static_cast<std::uint32_t>(index);
    return sparkles;
}

} // namespace

Template ResultWindowTemplate() {
    return Template("ResultWindow", [](SceneObject& root) {
        namespace R = Loomkit::Result;
        RectOf(root).Place({0.5f, 0.5f}, {480.0f, 700.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        auto& window = root.AddComponent<R::ResultWindow>();

        SceneObject& title = Element("LevelName", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 70.0f}, {0.0f, -52.0f});
        window.levelName = &Label(title, "", UiFont::DisplayBold, 52.0f, TEXT);

        // The celebration: a fountain of small stars from behind the arc, falling back down.
        SceneObject& burst = Element("Celebration", root);
        RectOf(burst).Place({0.5f, 1.0f}, {480.0f, 340.0f}, {0.0f, -170.0f});
        window.particles = &burst.AddComponent<UiParticles>(CelebrationParticles());

        SceneObject& stars = Element("ResultStars", root);
        RectOf(stars).Place({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, -170.0f});
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = Element("ResultStar" + std::to_string(i + 1), stars);
            RectOf(star).Place({0.5f, 0.5f}, {96.0f, 96.0f});
            auto& resultStar = star.AddComponent<R::ResultStar>();
            resultStar.inactiveColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
            resultStar.activeColor = ACCENT;
            resultStar.starImage = &StarIcon(star, resultStar.inactiveColor);
            // Sparkles in the star's colour as it lights up.
            SceneObject& sparkles = Element("Sparkles", star);
            RectOf(sparkles).Place({0.5f, 0.5f}, {240.0f, 240.0f});
            resultStar.particles = &sparkles.AddComponent<UiParticles>(StarSparkles(i));
        }
        auto& resultStars = stars.AddComponent<R::ResultStars>();
        resultStars.radius = 320.0f;
        resultStars.angle = 22.0f;
        resultStars.scale = 0.006f;
        window.resultStars = &resultStars;

        SceneObject& wellDone = Element("WellDone", root);
        RectOf(wellDone).Place({0.5f, 1.0f}, {420.0f, 50.0f}, {0.0f, -262.0f});
        Label(wellDone, "IDS_WELL_DONE", UiFont::DisplayBold, 38.0f, CONFIRM);
        window.wellDoneGO = &wellDone;
        SceneObject& doBetter = Element("DoBetter", root);
        RectOf(doBetter).Place({0.5f, 1.0f}, {420.0f, 50.0f}, {0.0f, -262.0f});
        Label(doBetter, "IDS_FIND_EVERY_STAR", UiFont::DisplayBold, 34.0f, ACCENT);
        window.doBetterGO = &doBetter;

        // Stars towards the next star level.
        SceneObject& module = Element("StarModule", root);
        RectOf(module).Place({0.5f, 1.0f}, {400.0f, 100.0f}, {0.0f, -320.0f});
        window.starModuleGO = &module;
        SceneObject& barObject = Element("StarLevelProgress", module);
        RectOf(barObject).Place({0.5f, 1.0f}, {360.0f, 40.0f}, {0.0f, -46.0f});
        Fill(barObject, Color(0.0f, 0.0f, 0.0f, 0.35f), 20.0f).raycastTarget = false;
        // Above the bar and part of it: the play button that replaces the bar says enough alone.
        SceneObject& caption = Element("Caption", barObject);
        RectOf(caption).Place({0.5f, 1.0f}, {400.0f, 36.0f}, {0.0f, 46.0f});
        Label(caption, "IDS_NEXT_STAR_LEVEL", UiFont::Body, 26.0f, MUTED_TEXT);
        SceneObject& fill = Element("Fill", barObject);
        auto& fillRect = RectOf(fill);
        fillRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        fillRect.SetPivot({0.0f, 0.5f});
        fillRect.SetSizeDelta({360.0f, 40.0f});
        fillRect.SetAnchoredPosition({0.0f, 0.0f});
        Fill(fill, Color(ACCENT.r, ACCENT.g, ACCENT.b, 0.55f), 20.0f).raycastTarget = false;
        SceneObject& counter = Element("Counter", barObject);
        RectOf(counter).Stretch();
        Label(counter, "", UiFont::DisplayBold, 28.0f, TEXT).raycastTarget = false;
        auto& progress = barObject.AddComponent<R::StarLevelProgress>();
        progress.progress = &fillRect;
        progress.fullWidth = 360.0f;
        progress.intCounter = &counter.AddComponent<Loomkit::Utils::UI::IntCounter>();
        window.starLevelProgress = &progress;
        SceneObject& play = ButtonShape("PlayStarLevelButton", module, "IDS_PLAY_STAR_LEVEL", ACCENT, DARK_TEXT,
                                        {360.0f, 64.0f}, {0.5f, 1.0f}, {0.0f, -40.0f});
        window.playStarLevelButton = &play.AddComponent<R::PlayStarLevelButton>();
        play.SetActive(false);

        // Every star found: on to the next level first; some missed: a replay first.
        SceneObject& continueVariant = Element("ContinueVariant", root);
        RectOf(continueVariant).Stretch();
        ButtonShape("NextButton", continueVariant, "IDS_NEXT_LEVEL", CONFIRM, DARK_TEXT, {340.0f, 84.0f}, {0.5f, 0.0f},
                    {0.0f, 150.0f})
            .AddComponent<R::ResultContinueButton>();
        ButtonShape("ReplayButton", continueVariant, "IDS_REPLAY", BAR, TEXT, {240.0f, 64.0f}, {0.5f, 0.0f},
                    {0.0f, 54.0f})
            .AddComponent<R::ResultRestartButton>();
        window.continueVariant = &continueVariant;
        SceneObject& restartVariant = Element("RestartVariant", root);
        RectOf(restartVariant).Stretch();
        ButtonShape("RetryButton", restartVariant, "IDS_TRY_AGAIN", ACCENT, DARK_TEXT, {340.0f, 84.0f}, {0.5f, 0.0f},
                    {0.0f, 150.0f})
            .AddComponent<R::ResultRestartButton>();
        ButtonShape("SkipButton", restartVariant, "IDS_NEXT_LEVEL", BAR, TEXT, {240.0f, 64.0f}, {0.5f, 0.0f},
                    {0.0f, 54.0f})
            .AddComponent<R::ResultContinueButton>();
        window.restartVariant = &restartVariant;
    });
}

} // namespace Loomkit::Result
