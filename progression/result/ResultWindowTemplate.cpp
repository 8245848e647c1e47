/*
 * Builds the result window's object tree and hands its parts to the ResultWindow component, whose
 * Initialize later fills and animates them. The component is added to the root first, and each
 * part is stored in its fields as soon as it exists. Texts that depend on the win start empty, and
 * parts that exclude each other share one place, so switching them moves nothing else. Two helper
 * functions supply the particle settings for the burst and for the sparkles of each star.
 */
#include "progression/result/ResultWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/Kit.h"
#include "progression/result/ResultWindow.h"

#include <cstdint>
#include <string>

namespace Loomkit::Result {

using namespace Loom;
namespace Kit = UI::Kit;
using Kit::Element;
using Kit::RectOf;

namespace {

// The result window's burst once its stars are awarded: canvas units, +y up.
ParticleEmitterSettings CelebrationParticles() {
    ParticleEmitterSettings burst;
    // With looping off and a rate of 0, the particles come from the single burst of 44, which fits
    // under the limit of 64.
    burst.looping = false;
    burst.duration = 0.1f;
    burst.rate = 0.0f;
    burst.burst = 44;
    burst.maxParticles = 64;
    burst.lifetimeMin = 0.9f;
    burst.lifetimeMax = 1.5f;
    // Against the gravity of 900, a particle sent straight up at 480 rises 128 units in about 0.53
    // s and is back at its starting height after 1.07 s. Lifetimes of 0.9 to 1.5 s therefore let
    // the stars be seen falling.
    burst.speedMin = 280.0f;
    burst.speedMax = 480.0f;
    burst.directionDegrees = 90.0f;
    burst.spreadDegrees = 100.0f;
    burst.emitHalfExtents = {90.0f, 10.0f};
    burst.gravity = {0.0f, -900.0f};
    burst.startSize = 20.0f;
    burst.endSize = 8.0f;
    burst.startColor = Kit::ColorOf("accent");
    burst.endColor = Kit::ColorOf("glowEnd");
    burst.shape = Shape::Star;
    burst.seed = 11;
    return burst;
}

// One star's sparkles as it lights: a quick ring of dots in the star's colour.
ParticleEmitterSettings StarSparkles(int index) {
    ParticleEmitterSettings sparkles;
    // One shot of 16 dots, below the limit of 20; the full 360 degrees of spread make it a ring.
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
    sparkles.startColor = Kit::ColorOf("sparkle");
    sparkles.endColor = Kit::ColorOf("glowEnd");
    sparkles.shape = Shape::Disc;
    // Stars 0, 1 and 2 get the seeds 21, 22 and 23, so they do not share one scatter pattern.
    sparkles.seed = 21u + static_cast<std::uint32_t>(index);
    return sparkles;
}

} // namespace

Template ResultWindowTemplate() {
    return Template("ResultWindow", [](SceneObject& root) {
        namespace R = Loomkit::Result;
        Kit::Window(root, {480.0f, 700.0f});
        auto& window = root.AddComponent<R::ResultWindow>();

        SceneObject& title = Kit::Child(root, "LevelName", Kit::TOP, {400.0f, 70.0f}, {0.0f, -52.0f});
        // Empty until Initialize sets the level's name.
        window.levelName = &Kit::Label(title, "", "resultTitle", "text");

        // The celebration: a fountain of small stars from behind the arc, falling back down.
        SceneObject& burst = Kit::Child(root, "Celebration", Kit::TOP, {480.0f, 340.0f}, {0.0f, -170.0f});
        window.particles = &burst.AddComponent<UiParticles>(CelebrationParticles());

        // A point without size: Layout places the stars relative to it, so they are created at its
        // centre with no position of their own.
        SceneObject& stars = Kit::Child(root, "ResultStars", Kit::TOP, {0.0f, 0.0f}, {0.0f, -170.0f});
        // Three is the most the arc can show; SetAnimation hides those a level does not have.
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = Kit::Child(stars, "ResultStar" + std::to_string(i + 1), Kit::CENTER, {96.0f, 96.0f});
            auto& resultStar = star.AddComponent<R::ResultStar>();
            resultStar.inactiveColor = Kit::ColorOf("resultStarOff");
            resultStar.activeColor = Kit::ColorOf("accent");
            resultStar.starImage = &Kit::Icon(star, "star", resultStar.inactiveColor);
            // Sparkles in the star's colour as it lights up.
            SceneObject& sparkles = Kit::Child(star, "Sparkles", Kit::CENTER, {240.0f, 240.0f});
            resultStar.particles = &sparkles.AddComponent<UiParticles>(StarSparkles(i));
        }
        // Added once the stars are its children, because ViewAwake collects them from there. With
        // these values the outer two of three stars sit about 120 units to the side and 23 lower,
        // at a scale of 0.868.
        auto& resultStars = stars.AddComponent<R::ResultStars>();
        resultStars.radius = 320.0f;
        resultStars.angle = 22.0f;
        resultStars.scale = 0.006f;
        window.resultStars = &resultStars;

        // Shares its place with DoBetter; Initialize activates one and hides the other. Initialize
        // and ShowPackDone look for the Text on this object itself, not on a child.
        SceneObject& wellDone = Kit::Child(root, "WellDone", Kit::TOP, {420.0f, 50.0f}, {0.0f, -262.0f});
        Kit::Label(wellDone, "IDS_WELL_DONE", "resultPraise", "confirm");
        window.wellDoneGO = &wellDone;
        SceneObject& doBetter = Kit::Child(root, "DoBetter", Kit::TOP, {420.0f, 50.0f}, {0.0f, -262.0f});
        Kit::Label(doBetter, "IDS_FIND_EVERY_STAR", "resultHint", "accent");
        window.doBetterGO = &doBetter;

        // Stars towards the next star level.
        SceneObject& module = Kit::Child(root, "StarModule", Kit::TOP, {400.0f, 100.0f}, {0.0f, -320.0f});
        // Holds both the bar and the play button, so hiding this one object removes the whole
        // block when there is no star progress to show.
        window.starModuleGO = &module;
        SceneObject& barObject = Kit::Child(module, "StarLevelProgress", Kit::TOP, {360.0f, 40.0f}, {0.0f, -46.0f});
        Kit::Decoration(barObject, "progressTrack", "progress");
        // Above the bar and part of it: the play button that replaces the bar says enough alone.
        SceneObject& caption = Kit::Child(barObject, "Caption", Kit::TOP, {400.0f, 36.0f}, {0.0f, 46.0f});
        Kit::Label(caption, "IDS_NEXT_STAR_LEVEL", "caption", "mutedText");
        SceneObject& fill = Element("Fill", barObject);
        auto& fillRect = RectOf(fill);
        // Anchor and pivot both lie on the left edge at half height, so a change of width moves
        // only the right end. A centred pivot would make the bar grow both ways.
        fillRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        fillRect.SetPivot({0.0f, 0.5f});
        fillRect.SetSizeDelta({360.0f, 40.0f});
        fillRect.SetAnchoredPosition({0.0f, 0.0f});
        Kit::Decoration(fill, "progressFill", "progress");
        SceneObject& counter = Kit::Stretched(barObject, "Counter");
        Kit::Label(counter, "", "counter", "text");
        auto& progress = barObject.AddComponent<R::StarLevelProgress>();
        progress.progress = &fillRect;
        // Has to match the width of the track and the fill: a value of 3 out of 12 then gives a
        // fill of 90. Being set here, it is not measured at the first animation.
        progress.fullWidth = 360.0f;
        progress.intCounter = &counter.AddComponent<Loomkit::Utils::UI::IntCounter>();
        window.starLevelProgress = &progress;
        // A child of the module and not of the bar, since ShowPlayButton deactivates the bar's
        // object and would hide the button with it.
        SceneObject& play = Kit::Button(module, "PlayStarLevelButton", "IDS_PLAY_STAR_LEVEL", {"accent", "darkText"},
                                        Kit::TOP, {360.0f, 64.0f}, {0.0f, -40.0f});
        window.playStarLevelButton = &play.AddComponent<R::PlayStarLevelButton>();
        // Inactive from the start, so the punch in OnEnable waits until the button is revealed.
        play.SetActive(false);

        // Every star found: on to the next level first; some missed: a replay first.
        SceneObject& continueVariant = Kit::Stretched(root, "ContinueVariant");
        Kit::Button(continueVariant, "NextButton", "IDS_NEXT_LEVEL", {"confirm", "darkText"}, Kit::BOTTOM,
                    {340.0f, 84.0f}, {0.0f, 150.0f})
            .AddComponent<R::ResultContinueButton>();
        Kit::Button(continueVariant, "ReplayButton", "IDS_REPLAY", {"bar", "text"}, Kit::BOTTOM, {240.0f, 64.0f},
                    {0.0f, 54.0f})
            .AddComponent<R::ResultRestartButton>();
        window.continueVariant = &continueVariant;
        SceneObject& restartVariant = Kit::Stretched(root, "RestartVariant");
        Kit::Button(restartVariant, "RetryButton", "IDS_TRY_AGAIN", {"accent", "darkText"}, Kit::BOTTOM,
                    {340.0f, 84.0f}, {0.0f, 150.0f})
            .AddComponent<R::ResultRestartButton>();
        Kit::Button(restartVariant, "SkipButton", "IDS_NEXT_LEVEL", {"bar", "text"}, Kit::BOTTOM, {240.0f, 64.0f},
                    {0.0f, 54.0f})
            .AddComponent<R::ResultContinueButton>();
        window.restartVariant = &restartVariant;
    });
}

} // namespace Loomkit::Result
