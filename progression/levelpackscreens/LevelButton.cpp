/*
 * Shows one level as a button with a number, a lock, a ring and a star row. The row holds
 * alternative pictures and, whenever either star value changes, picks one and switches the others
 * off. ViewAwake has to run before SetData, which puts the number back at the height read there.
 */
#include "progression/levelpackscreens/LevelButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Loomkit::LevelPacks {

void LevelButtonStars::SetTotalStars(int value) {
    // Until SetCollectedStars follows, the old count is judged against the new total: 3 stars kept
    // from a former level show `empty` when only 2 are available.
    totalStars = value;
    Refresh();
}

void LevelButtonStars::SetCollectedStars(int value) {
    stars = value;
    Refresh();
}

Loom::Graphic* LevelButtonStars::Picture() const {
    if (stars >= 0 && stars <= totalStars) {
        switch (totalStars) {
        case 3: {
            Loom::Graphic* const row[] = {variant000, variant100, variant110, variant111};
            // The range check above keeps the index inside the row; 2 of 3 stars picks variant110.
            return row[stars];
        }
        case 2: {
            Loom::Graphic* const row[] = {variant00, variant10, variant11};
            return row[stars];
        }
        case 1:
            return stars == 0 ? variant0 : variant1;
        default:
            break;
        }
    }
    return empty;
}

void LevelButtonStars::Refresh() {
    Loom::Graphic* shown = Picture();
    for (Loom::Graphic* picture :
         {empty, variant0, variant1, variant00, variant10, variant11, variant000, variant100, variant110, variant111}) {
        if (!picture)
            continue;
        // If the chosen picture is not assigned, nothing matches here, as null entries were
        // skipped, and the whole row is switched off.
        const bool on = picture == shown;
        picture->GameObject().SetActive(on);
        // `empty` is drawn fully transparent, the others fully opaque.
        picture->SetColor(picture->GetColor().WithAlpha(on && picture != empty ? 1.0f : 0.0f));
    }
}

void LevelButton::ViewAwake() {
    LoomButton::ViewAwake();
    if (number)
        if (auto* rect = number->GameObject().GetComponent<Loom::RectTransform>())
            startNumberPosition = rect->GetAnchoredPosition().y;
}

void LevelButton::SetData(int pack, int level, int totalStars) {
    packID = pack;
    levelID = level;
    if (stars)
        stars->SetTotalStars(totalStars);
    if (number) {
        number->SetText(std::to_string(level + 1));
        // The height is written for levels with stars too, otherwise a button reused after a level
        // without stars would keep its number at 0.
        if (auto* rect = number->GameObject().GetComponent<Loom::RectTransform>())
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, totalStars > 0 ? startNumberPosition : 0.0f});
    }
    // Sent last, so listeners read the new ids. The lock, the ring and the collected stars come
    // through separate calls that do not dispatch.
    OnRefresh.Dispatch();
}

void LevelButton::SetUnlocked(bool unlocked) {
    if (normalGO)
        normalGO->SetActive(unlocked);
    if (lockGO)
        lockGO->SetActive(!unlocked);
}

void LevelButton::SetActive(bool active) {
    if (activeGO)
        activeGO->SetActive(active);
}

void LevelButton::SetStars(int collected) {
    if (stars)
        stars->SetCollectedStars(collected);
}

} // namespace Loomkit::LevelPacks
