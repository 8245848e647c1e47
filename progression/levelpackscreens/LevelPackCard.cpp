/*
 * Pushes one pack's data into the widgets of its card. LevelPackInfoView takes the calls and hands
 * them on to its number and star parts, skipping widgets that are not set. SetData has to come
 * first: it stores the star pack flag, the colour and the totals that the later progress setters
 * rely on, then dispatches OnRefresh so that a listener can supply the progress. The pack id has
 * no field of its own and is read back from the number on the card.
 */
#include "progression/levelpackscreens/LevelPackCard.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/RomanInt.h"

#include <stdexcept>

namespace Loomkit::LevelPacks {

namespace {
void Show(Loom::SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

// In star pack mode the numeral and the lock both stay hidden whatever `unlocked` says, as the
// star stands in their place.
void LevelPackNumber::SetUnlocked(bool unlocked) {
    Show(romanInt ? &romanInt->GameObject() : nullptr, unlocked && !isStarPackMode);
    Show(lockGO, !unlocked && !isStarPackMode);
}

void LevelPackNumber::SetNumber(int number) {
    if (romanInt)
        romanInt->SetValue(number);
}

int LevelPackNumber::GetNumber() const {
    return romanInt ? romanInt->Value() : 0;
}

// For an ordinary pack this turns on the numeral and the lock together; the SetUnlocked call that
// follows leaves just one of them.
void LevelPackNumber::SetStarPackMode(bool starPackMode, Loom::Color starColor) {
    isStarPackMode = starPackMode;
    Show(romanInt ? &romanInt->GameObject() : nullptr, !starPackMode);
    Show(lockGO, !starPackMode);
    Show(starGO, starPackMode);
    const Loom::Color color = starPackMode ? starColor : Loom::Color::White();
    // The picture keeps the opacity it already has; only its colour is replaced, also when a card
    // goes back from the star pack to white.
    if (background)
        background->SetColor(color.WithAlpha(background->GetColor().a));
    if (stroke)
        stroke->SetColor(color.WithAlpha(stroke->GetColor().a));
}

void LevelPackNumber::SetActive(bool active) {
    Show(stroke ? &stroke->GameObject() : nullptr, active);
}

void LevelPackStars::SetData(int starsValue, int totalStars, bool unlockedValue) {
    unlocked = unlockedValue;
    if (counter) {
        counter->value1 = starsValue;
        counter->SetValue2(totalStars);
    }
    RefreshVisible();
}

void LevelPackStars::SetStars(int starsValue) {
    if (counter)
        counter->SetValue1(starsValue);
    RefreshVisible();
}

void LevelPackStars::SetTotalStars(int totalStars) {
    if (counter)
        counter->SetValue2(totalStars);
    RefreshVisible();
}

void LevelPackStars::SetData() {
    SetData(0, 0, unlocked);
}

void LevelPackStars::SetUnlocked(bool value) {
    unlocked = value;
    RefreshVisible();
}

// The total decides, not the collected count: 0 of 30 is shown on an unlocked pack, 0 of 0 is
// hidden.
void LevelPackStars::RefreshVisible() {
    GameObject().SetActive(unlocked && counter && counter->Value2() > 0);
}

void LevelPackInfoView::SetData(int packID, const std::string& titleText, int totalLevels, int totalStars,
                                Loom::Color color, bool starPack) {
    isStarPack = starPack;
    backgroundColor = color;
    if (levelPackNumber) {
        levelPackNumber->SetNumber(packID + 1);
        levelPackNumber->SetStarPackMode(starPack, starColor);
    }
    const Loom::Color textColor = starPack ? starColor : Loom::Color::White();
    if (title) {
        title->SetText(titleText);
        title->SetColor(textColor);
    }
    if (levelsCounter) {
        levelsCounter->SetValue2(totalLevels);
        if (auto* text = levelsCounter->GameObject().GetComponent<Loom::Text>())
            text->SetColor(textColor);
    }
    if (stars)
        stars->SetTotalStars(totalStars);
    Show(shade, !starPack);
    // The background of an ordinary pack is not painted here, since its colour depends on the
    // lock; SetUnlocked does that.
    if (starPack) {
        if (background)
            background->SetColor(Loom::Color::White());
        if (progressBar)
            progressBar->SetColor(Loom::Color::Black().WithAlpha(0.15f));
    } else if (progressBar) {
        progressBar->SetColor(Loom::Color::White().WithAlpha(0.3f));
    }
    // Dispatched last because listeners read PackID() and compute the progress bar from the total
    // set above; any earlier, they would work with the previous pack's values.
    OnRefresh.Dispatch();
}

void LevelPackInfoView::SetLevelsCompleted(int numLevels) {
    if (!levelsCounter)
        return;
    levelsCounter->SetValue1(numLevels);
    if (progressBar) {
        const int total = levelsCounter->Value2();
        // 5 of 20 levels fill 0.25 of the bar. The casts keep the division from truncating to 0,
        // and a pack without levels gives an empty bar.
        progressBar->fillAmount = total > 0 ? static_cast<float>(numLevels) / static_cast<float>(total) : 0.0f;
        progressBar->SetColor(progressBar->GetColor()); // marks the picture for a redraw
    }
}

void LevelPackInfoView::SetStarsCollected(int numStars) {
    if (stars)
        stars->SetStars(numStars);
}

void LevelPackInfoView::SetUnlocked(bool unlocked) {
    if (stars)
        stars->SetUnlocked(unlocked);
    if (levelPackNumber)
        levelPackNumber->SetUnlocked(unlocked);
    if (!isStarPack && background)
        background->SetColor(unlocked ? backgroundColor : disabledColor);
}

void LevelPackInfoView::SetActive(bool active) {
    if (levelPackNumber)
        levelPackNumber->SetActive(active);
}

int LevelPackInfoView::PackID() const {
    // A number of 1 gives pack 0. A card without a number, or whose number is still 0, gives -1,
    // which LevelPackInfoMediator takes as not filled yet.
    return (levelPackNumber ? levelPackNumber->GetNumber() : 0) - 1;
}

LevelPackInfoView& LevelPackButton::Info() const {
    auto* info = GameObject().GetComponent<LevelPackInfoView>();
    if (!info)
        throw std::logic_error("LevelPackButton '" + GameObject().GetName() + "' has no LevelPackInfoView");
    return *info;
}

} // namespace Loomkit::LevelPacks
