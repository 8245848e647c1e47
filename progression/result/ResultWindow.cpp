/*
 * Fills the window from the last win and plays the award as a timed show.
 * ResultWindowConstructor::Construct passes the win data to Initialize, which starts the stars,
 * the bar and two delayed calls on delays built from the arc's initDelay and starDelay. While
 * these run, the arc is laid out again in LateUpdate and the bar's counter is read back from its
 * width in Update. ShowPackDone has to follow Initialize, because both write the praise text. The
 * button mediators send a gameplay signal and then hide the window.
 */
#include "progression/result/ResultWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RomanInt.h"
#include "framework/ui/UiTweens.h"
#include "framework/windows/WindowAnimations.h"
#include "progression/levelpacks/LevelUtils.h"

#include <cmath>
#include <numbers>

namespace Loomkit::Result {

// Brings the star back to unlit from any moment of its animation. The routine is stopped as well
// as the tweens, since one still waiting out its delay would light the star later.
void ResultStar::Reset() {
    animation.Stop();
    lit = false;
    if (particles != nullptr)
        particles->Stop();
    Loom::Tween::Kill(&GameObject().GetTransform());
    GameObject().GetTransform().SetLocalScale(1.0f);
    if (starImage != nullptr) {
        Loom::Tween::Kill(starImage);
        starImage->SetColor(inactiveColor);
    }
}

void ResultStar::Animate(int index, float delay) {
    Reset();
    animation = StartRoutine(AnimateRoutine(index, delay));
}

// With a delay of 0.4 s the star swells until 0.55 s and is back at scale 1 at 0.7 s. It counts as
// lit at 0.475 s, when the colour is complete, and the sparkles and the sound start then, halfway
// up the swell.
Loom::Routine ResultStar::AnimateRoutine(int index, float delay) {
    co_await Loom::WaitForSeconds(delay);
    Loom::Transform& transform = GameObject().GetTransform();
    auto sequence =
        Loom::Sequence::Create()
            .Insert(0.0f, Loom::Tween::ScaleTo(transform, PULSE_SCALE, PULSE_HALF).SetEase(Loom::Ease::InCubic))
            .Insert(PULSE_HALF, Loom::Tween::ScaleTo(transform, 1.0f, PULSE_HALF));
    if (starImage != nullptr)
        sequence.Insert(0.0f, Loom::Tween::ColorTo(*starImage, activeColor, COLOR_TIME).SetEase(Loom::Ease::InQuart));
    // The transform as target lets Reset kill the whole sequence and lets Layout see that the
    // pulse is running.
    sequence.SetTarget(&transform, &GameObject());
    co_await Loom::WaitForSeconds(COLOR_TIME);
    lit = true;
    if (particles != nullptr) {
        particles->Stop();
        particles->Play();
    }
    if (audioClipsConfig != nullptr && audioPlayerModel != nullptr)
        if (const Audio::AudioClipData* clip = audioClipsConfig->GetResultStarClip(index))
            audioPlayerModel->PlaySfx(*clip, 0.0f);
}

// Child order decides the index of a star, and so its turn to light and its sound. The list is
// emptied first so that a second call adds no duplicates.
void ResultStars::ViewAwake() {
    starList.clear();
    Loom::Transform& transform = GameObject().GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        if (auto* star = transform.GetChild(i).GameObject().GetComponent<ResultStar>())
            starList.push_back(star);
}

// For 2 of 3 stars at the default delays, the first starts at 0.4 s, the second at 0.75 s, and the
// third stays visible but unlit. Stars from totalStars on are hidden and reset, even if `stars` is
// larger.
void ResultStars::SetAnimation(int stars, int totalStars) {
    for (std::size_t i = 0; i < starList.size(); ++i) {
        const int index = static_cast<int>(i);
        starList[i]->GameObject().SetActive(index < totalStars);
        if (index < stars && index < totalStars)
            starList[i]->Animate(index, initDelay + starDelay * static_cast<float>(index));
        else
            starList[i]->Reset();
    }
    Layout();
}

// Spreads the active children evenly around the top of a circle, with the top point at the
// parent's origin. Three children at the default radius 300 and angle 20 get a = -110, -90 and -70
// degrees: the middle one sits at (0, 0), the outer ones about 103 units to the side and 18 lower,
// turned by 20 and -20 degrees and scaled to 0.92. Hidden children take no place, so two stars are
// centred as well.
void ResultStars::Layout() {
    Loom::Transform& transform = GameObject().GetTransform();
    std::vector<Loom::Transform*> active;
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        if (transform.GetChild(i).GameObject().IsActiveSelf())
            active.push_back(&transform.GetChild(i));
    const float n = static_cast<float>(active.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        const float a = angle * (1.0f - n) * 0.5f - 90.0f + angle * static_cast<float>(i);
        const float radians = a * std::numbers::pi_v<float> / 180.0f;
        if (auto* rect = active[i]->GameObject().GetComponent<Loom::RectTransform>())
            rect->SetAnchoredPosition({radius * std::cos(radians), -radius - radius * std::sin(radians)});
        active[i]->SetLocalRotation(-90.0f - a);
        // The pulse of a lighting star owns the scale while it runs.
        if (!Loom::TweenManager::Shared().IsTweening(active[i]))
            active[i]->SetLocalScale(1.0f - std::abs(a + 90.0f) * scale);
    }
}

void StarLevelProgress::AnimateProgress(int startValue, int endValue, int total, float duration, float delay) {
    // Stored before the early return, which keeps a total of 0 out of the divisions below.
    totalValue = total;
    if (progress == nullptr || total <= 0)
        return;
    // Measured once: on a later call the bar has the width the last animation left, not its full
    // one.
    if (fullWidth <= 0.0f)
        fullWidth = progress->GetSizeDelta().x;
    const float height = progress->GetSizeDelta().y;
    // A tween from an earlier call would go on changing the width set next.
    Loom::Tween::Kill(progress);
    progress->SetSizeDelta({static_cast<float>(startValue) / static_cast<float>(total) * fullWidth, height});
    Loomkit::UI::SizeDeltaTo(*progress, {static_cast<float>(endValue) / static_cast<float>(total) * fullWidth, height},
                             duration)
        .SetDelay(delay);
}

// Turns the current width back into a value, so the number keeps step with the bar through its
// delay and easing. A width of 180 out of 360 with a total of 10 shows 5.
void StarLevelProgress::Update() {
    if (intCounter == nullptr || progress == nullptr || fullWidth <= 0.0f)
        return;
    intCounter->SetValue2(totalValue);
    intCounter->SetValue1(
        static_cast<int>(std::lround(progress->GetSizeDelta().x * static_cast<float>(totalValue) / fullWidth)));
}

// Runs at each activation, so ShowPlayButton gets the punch just by activating the object. The old
// tween is killed first so that two never work on the scale together.
void PlayStarLevelButton::OnEnable() {
    Loom::Transform& transform = GameObject().GetTransform();
    Loom::Tween::Kill(&transform, true);
    Loom::Tween::PunchScale(transform, PUNCH_SCALE, PUNCH_DURATION, PUNCH_OSCILLATIONS, PUNCH_ELASTICITY);
}

// At the default delays, 3 stars start at 0.4, 0.75 and 1.1 s and the burst plays at 1.05 s. A bar
// going from 4 to 6 starts at 0.55 s and takes 0.7 s, one starDelay per star gained, so the play
// button can appear at 1.25 s.
void ResultWindow::Initialize(const std::string& name, int stars, int totalStars, int startValue, int endValue,
                              int totalValue, int starLevelID) {
    // A level without stars counts as full too and offers the next level first.
    const bool full = stars >= totalStars;
    if (continueVariant != nullptr)
        continueVariant->SetActive(full);
    if (restartVariant != nullptr)
        restartVariant->SetActive(!full);
    if (particles != nullptr)
        particles->Stop();
    if (levelName != nullptr)
        levelName->SetText(name);
    const float starDelay = resultStars != nullptr ? resultStars->starDelay : 0.0f;
    const float initDelay = resultStars != nullptr ? resultStars->initDelay : 0.0f;
    if (resultStars != nullptr)
        resultStars->SetAnimation(stars, totalStars);
    const float duration = starDelay * static_cast<float>(endValue - startValue);
    const float delay = initDelay + 0.15f;
    if (starLevelProgress != nullptr)
        starLevelProgress->AnimateProgress(startValue, endValue, totalValue, duration, delay);
    if (playStarLevelButton != nullptr) {
        playStarLevelButton->levelID = starLevelID;
        playStarLevelButton->GameObject().SetActive(false);
    }
    // The window may be gone before a delay ends, so the delayed calls hold it weakly and check
    // it.
    Loom::Weak<ResultWindow> self = this;
    Loom::Tween::DelayedCall(starDelay * static_cast<float>(stars), [self] {
        if (self)
            self->PlayParticles();
    }).SetTarget(this, &GameObject());
    if (totalStars <= 0 || totalValue <= 0) {
        // A negative starLevelID means no star level to offer, and the bar then stays in place.
        if (starModuleGO != nullptr)
            starModuleGO->SetActive(false);
    } else if (starLevelID >= 0) {
        Loom::Tween::DelayedCall(duration + delay, [self] {
            if (self)
                self->ShowPlayButton();
        }).SetTarget(this, &GameObject());
    }
    if (wellDoneGO != nullptr) {
        wellDoneGO->SetActive(full);
        // A window used again after a pack's end says "Well done!" again.
        if (auto* text = wellDoneGO->GetComponent<Loom::Text>()) {
            // Kept at the first call, before ShowPackDone can put a pack's message in its place.
            if (wellDoneText.empty())
                wellDoneText = text->GetText();
            text->SetText(wellDoneText);
        }
    }
    if (doBetterGO != nullptr)
        doBetterGO->SetActive(!full);
}

void ResultWindow::PlayParticles() {
    if (particles == nullptr)
        return;
    particles->Stop();
    particles->Play();
}

void ResultWindow::ShowPlayButton() {
    if (starLevelProgress != nullptr)
        starLevelProgress->GameObject().SetActive(false);
    if (playStarLevelButton != nullptr)
        playStarLevelButton->GameObject().SetActive(true);
}

void ResultWindowConstructor::Construct(ResultWindow& window) {
    const Gameplay::GameplayWinData* win = Data();
    if (win == nullptr)
        return;
    // A win without star level data takes the defaults of StarLevelWinData.
    const Gameplay::StarLevelWinData bar =
        win->starLevelWinData != nullptr ? *win->starLevelWinData : Gameplay::StarLevelWinData{};
    window.Initialize(LevelPacks::LevelUtils::GetLevelName(win->packID, win->levelID), win->stars, win->totalStars,
                      bar.startValue, bar.endValue, bar.totalValue, bar.starLevelID);
    if (gameplayModel->levelPacksModel != nullptr && localizationModel != nullptr) {
        const std::string done =
            PackDoneMessage(*gameplayModel->levelPacksModel, *localizationModel, win->packID, win->levelID);
        if (!done.empty())
            window.ShowPackDone(done);
    }
}

// The completed count must already include this win, or the first win of the last level would
// return an empty text. In a pack of 20 levels, levelID has to be 19 and all 20 must be completed;
// filling a gap at level 7 last gives no message.
std::string ResultWindowConstructor::PackDoneMessage(LevelPacks::LevelPacksModel& packs,
                                                     Localization::LocalizationModel& texts, int packID, int levelID) {
    const LevelPacks::LevelPacksConfig& config = packs.Config();
    if (packID < 0 || packID >= config.NumPacks())
        return "";
    const int levels = config.GetPack(packID)->NumLevels();
    if (levelID != levels - 1 || packs.NumCompletedLevels(packID) < levels)
        return "";
    if (packID + 1 >= config.NumPacks())
        return texts.GetString("IDS_ALL_PACKS_DONE");
    std::string message = texts.GetString("IDS_PACK_UNLOCKED");
    const std::size_t at = message.find("{0}");
    // Packs are indexed from 0 but shown from 1: finishing pack 0 opens index 1, shown as 2, hence
    // "II". A text without the placeholder is returned unchanged.
    if (at != std::string::npos)
        message.replace(at, 3, Loomkit::Utils::UI::RomanInt::ArabicToRoman(packID + 2));
    return message;
}

void ResultWindow::ShowPackDone(const std::string& message) {
    if (wellDoneGO == nullptr)
        return;
    // Initialize hides this line when stars were missed, so it is activated again for the message.
    wellDoneGO->SetActive(true);
    if (auto* text = wellDoneGO->GetComponent<Loom::Text>())
        text->SetText(message);
}

std::unique_ptr<Windows::IWindowAnimation> ResultWindow::GetAnimation() {
    auto animation = std::make_unique<Windows::DefaultWindowAnimation>(*this);
    animation->hideEase = Loom::Ease::InCubic;
    return animation;
}

void ResultContinueButtonMediator::OnClick() {
    continueGameplay->Dispatch(Analytics::GameStartSource::ResultContinue);
    windowModel->Hide<ResultWindow>();
}

void ResultRestartButtonMediator::OnClick() {
    restartGameplay->Dispatch(Analytics::GameStartSource::ResultRestart);
    windowModel->Hide<ResultWindow>();
}

// The level to load is the one Initialize stored in the button; it schedules the button's
// appearance only for an ID of 0 or more.
void PlayStarLevelButtonMediator::OnClick() {
    loadGameplay->Dispatch(Gameplay::LevelID{LevelPacks::StarPack::ID, view->levelID},
                           Analytics::GameStartSource::ResultPlayStar);
    windowModel->Hide<ResultWindow>();
}

} // namespace Loomkit::Result
