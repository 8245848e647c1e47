/*
 * Drives the pack list, the open pack's panel and the total stars badge. LevelPackView opens by
 * moving from the height it is given to its resting place while growing and fading in, and closes
 * by going back. Show stores `endY` for Hide to return to, `isShown` guards against closing twice,
 * and both methods kill the running sequence before starting another.
 */
#include "progression/levelpackscreens/LevelPackViews.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/UiTweens.h"
#include "progression/levelpackscreens/LevelButton.h"
#include "progression/levelpackscreens/LevelPackCard.h"

#include <cmath>
#include <stdexcept>

namespace Loomkit::LevelPacks {

void LevelPacksView::SetButtons(const std::vector<LevelPackButton*>& buttons) {
    if (!container)
        throw std::logic_error("LevelPacksView has no container");
    for (LevelPackButton* button : buttons) {
        Loom::SceneObject& card = button->GameObject();
        card.SetParent(&container->GameObject(), false);
        // Cards come from a pool and may still carry a scale from earlier use.
        card.GetTransform().SetLocalScale(1.0f);
        // The card is already counted here, so the first gets index 0 and later ones index 1.
        // Cards A, B, C, D end up as A, D, C, B: the first stays in front and the rest are
        // reversed.
        card.SetSiblingIndex(container->GameObject().GetTransform().GetChildCount() > 1 ? 1 : 0);
    }
    if (scrollRect)
        scrollRect->SetEnabled(true);
}

void LevelPacksView::SetScrollPosition(float normalizedPosition) {
    if (scrollRect)
        scrollRect->SetNormalizedPosition({normalizedPosition, normalizedPosition});
}

Loom::CanvasGroup& LevelPackView::Group() const {
    return GameObject().RequireComponent<Loom::CanvasGroup>();
}

LevelPackInfoView& LevelPackView::LevelPackInfo() const {
    auto* info = GameObject().GetComponent<LevelPackInfoView>();
    if (!info)
        throw std::logic_error("LevelPackView '" + GameObject().GetName() + "' has no LevelPackInfoView");
    return *info;
}

// The panel's resting position when open: a size delta of -120 gives -60.
float LevelPackView::StartY() const {
    return GameObject().RequireComponent<Loom::RectTransform>().GetSizeDelta().y * 0.5f;
}

// Height of the panel's anchor point above the screen's bottom, in unscaled units. With a screen
// 2000 tall, scale 2 and a parent at y 100 that is 1800 tall, `bottom` is 50 and the result 50 +
// 900 * 0.5 = 500. Without a usable scale it returns 0, which avoids dividing by zero.
float LevelPackView::AnchorReferenceY() const {
    const auto& rect = GameObject().RequireComponent<Loom::RectTransform>();
    const Loom::SceneObject* parent = GameObject().GetParent();
    const auto* parentRect = parent ? parent->GetComponent<Loom::RectTransform>() : nullptr;
    const float scale = parentRect ? parentRect->GetScreenScale() : 0.0f;
    if (scale <= 0.0f)
        return 0.0f;
    const Loom::Rect screen = parentRect->GetScreenRect();
    const float bottom = (static_cast<float>(Loom::Screen::Height()) - (screen.y + screen.height)) / scale;
    const float anchorY = rect.GetAnchorMin().y + (rect.GetAnchorMax().y - rect.GetAnchorMin().y) * rect.GetPivot().y;
    return bottom + screen.height / scale * anchorY;
}

void LevelPackView::KillAnimations() {
    if (sequence.IsActive())
        sequence.Kill();
    sequence = {};
}

void LevelPackView::Show(float posY, bool animate) {
    // Showing again first closes at once, so the opening starts from a clean state.
    if (isShown)
        Hide(false);
    // Comes before SetActive(true), so a closing sequence still under way cannot deactivate the
    // reopened panel.
    KillAnimations();
    GameObject().SetActive(true);
    Loom::CanvasGroup& group = Group();
    group.alpha = 0.0f;
    auto& rect = GameObject().RequireComponent<Loom::RectTransform>();
    Loom::Transform& node = GameObject().GetTransform();
    // Turns a height above the screen's bottom into an anchored position: 800 with the anchor at
    // 500 gives 300, plus the offset.
    endY = posY - AnchorReferenceY() + START_OFFSET;
    rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, endY});
    node.SetLocalScale(START_SCALE);

    const float startY = StartY();
    const float distance = std::fabs(startY - endY);
    const float d = GetDuration(distance, animate);
    // Longer trips swell more: a distance of 1000 peaks at 1.2.
    const float peak = 1.1f + distance * 0.0001f;
    isShown = true;
    if (d <= 0.0f) {
        rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, startY});
        node.SetLocalScale(1.0f);
        group.alpha = 1.0f;
        return;
    }
    sequence = Loom::Sequence::Create();
    // The move ends at 0.8 of the duration. The scale peaks and the fade finishes halfway, then
    // the scale settles to 1 by the end.
    sequence.Insert(0.0f, UI::AnchoredYTo(rect, startY, 0.8f * d).SetEase(Loom::Ease::InOutQuart))
        .Insert(0.0f, Loom::Tween::ScaleTo(node, peak, 0.5f * d).SetEase(Loom::Ease::OutCirc))
        .Insert(0.5f * d, Loom::Tween::ScaleTo(node, 1.0f, 0.5f * d).SetEase(Loom::Ease::OutBack))
        .Insert(0.0f, UI::GroupAlphaTo(group, 1.0f, 0.5f * d))
        .SetTarget(this, &GameObject());
}

// Returns true if this call closed the panel, false if it was already closed or closing.
bool LevelPackView::Hide(bool animate) {
    if (!isShown)
        return false;
    isShown = false;
    KillAnimations();
    auto& rect = GameObject().RequireComponent<Loom::RectTransform>();
    Loom::Transform& node = GameObject().GetTransform();
    const float distance = std::fabs(StartY() - endY);
    const float d = GetDuration(distance, animate);
    // Jumps straight to the state the animation would end in: moved back, shrunk, transparent and
    // inactive.
    if (d <= 0.0f || !GameObject().IsActiveInHierarchy()) {
        rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, endY - 100.0f});
        node.SetLocalScale(START_SCALE);
        Group().alpha = 0.0f;
        GameObject().SetActive(false);
        return true;
    }
    Loom::CanvasGroup& group = Group();
    // Held weakly, since the object may be destroyed before the sequence completes.
    Loom::Weak<Loom::SceneObject> self = &GameObject();
    sequence = Loom::Sequence::Create();
    sequence.Insert(0.0f, UI::AnchoredYTo(rect, endY - 100.0f, d).SetEase(Loom::Ease::InOutQuart))
        .Insert(0.0f, Loom::Tween::ScaleTo(node, 1.1f + distance * 0.0001f, 0.6f * d))
        .Insert(0.6f * d, Loom::Tween::ScaleTo(node, START_SCALE, 0.4f * d))
        .Insert(0.7f * d, UI::GroupAlphaTo(group, 0.0f, 0.3f * d))
        .OnComplete([self] {
            if (self)
                self->SetActive(false);
        })
        .SetTarget(this, &GameObject());
    return true;
}

void LevelPackView::SetLevelButtons(const std::vector<LevelButton*>& buttons) {
    // Appends, so buttons from earlier calls stay in the list.
    levelButtons.insert(levelButtons.end(), buttons.begin(), buttons.end());
    if (scrollRect)
        scrollRect->SetEnabled(false);
    if (contentGroup)
        contentGroup->alpha = 0.0f;
    for (LevelButton* button : buttons) {
        Loom::SceneObject& object = button->GameObject();
        object.SetParent(&levelButtonsContainer->GameObject(), false);
        object.GetTransform().SetLocalScale(1.0f);
    }
    if (contentGroup) {
        // Stops an earlier fade, so two tweens do not write the same alpha.
        if (contentFade.IsActive())
            contentFade.Kill();
        contentFade = UI::GroupAlphaTo(*contentGroup, 1.0f, CONTENT_FADE_DURATION);
    }
    if (scrollRect) {
        scrollRect->SetEnabled(true);
        // A vertical position of 1 is the top, so a pack opens at its first row.
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void LevelPackView::SetStarPackMode(bool isStarPack) {
    if (closeButtonBackground) {
        // Swaps black and white but keeps the disc's transparency.
        const float alpha = closeButtonBackground->GetColor().a;
        closeButtonBackground->SetColor((isStarPack ? Loom::Color::Black() : Loom::Color::White()).WithAlpha(alpha));
    }
}

// Runs on any deactivation, whether Hide or a parent caused it.
void LevelPackView::OnDisable() {
    OnDisabled.Dispatch();
}

void HomeStarsView::SetStars(int numStars) {
    if (counter)
        counter->SetValue1(numStars);
}

void HomeStarsView::SetTotal(int totalStars) {
    // Hides the whole badge while the total is zero; the counter is still updated.
    GameObject().SetActive(totalStars > 0);
    if (counter)
        counter->SetValue2(totalStars);
}

} // namespace Loomkit::LevelPacks
