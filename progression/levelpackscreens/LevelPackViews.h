#pragma once

#include "engine/base/CallbackList.h"
#include "engine/tween/Tween.h"
#include "framework/context/LoomView.h"
#include "framework/ui/LoomButton.h"

#include <vector>

namespace Loom {
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
} // namespace Loom

namespace Loomkit::Utils::UI {
class IntCounter;
}

namespace Loomkit::LevelPacks {

class LevelButton;
class LevelPackButton;
class LevelPackInfoView;

// The scrolling list of pack cards.
class LevelPacksView : public Context::LoomView {
public:
    Loom::RectTransform* container = nullptr;
    Loom::ScrollRect* scrollRect = nullptr;

    // Each card goes into the list at scale 1 and then to the second place (the first when alone),
    // so later cards come before earlier ones below the first child.
    void SetButtons(const std::vector<LevelPackButton*>& buttons);
    // Both axes, 0 = bottom or left end, 1 = top or right end.
    void SetScrollPosition(float normalizedPosition);
};

// The panel of an open pack: its card on top and one button per level below, flying out of the
// pressed card and back.
class LevelPackView : public Context::LoomView {
public:
    // Above the pressed card the panel starts from (canvas units).
    static constexpr float START_OFFSET = 400.0f;
    static constexpr float START_SCALE = 0.6f;
    static constexpr float CONTENT_FADE_DURATION = 0.15f;

    Loom::RectTransform* levelButtonsContainer = nullptr;
    Loom::Image* closeButtonBackground = nullptr;
    Loom::ScrollRect* scrollRect = nullptr;
    // The opacity of the level buttons' area.
    Loom::CanvasGroup* contentGroup = nullptr;
    std::vector<LevelButton*> levelButtons;
    float endY = 0.0f;
    bool isShown = true;
    // The panel's object was disabled (after hiding): its buttons go back to their pool.
    Loom::CallbackList<> OnDisabled;

    // posY: the pressed card's centre, canvas units above the screen's bottom edge.
    void Show(float posY, bool animate);
    // False when the panel was not shown.
    bool Hide(bool animate);
    void SetLevelButtons(const std::vector<LevelButton*>& buttons);
    void SetStarPackMode(bool isStarPack);
    const std::vector<LevelButton*>& LevelButtons() const { return levelButtons; }
    LevelPackInfoView& LevelPackInfo() const;
    // The resting anchored y of the panel (its centre half its own height above its anchors'
    // lower edge).
    float StartY() const;
    // Canvas units above the screen's bottom edge of the point the panel's anchored y counts from
    // (its parent, a safe-area frame, need not start at the screen's edge).
    float AnchorReferenceY() const;
    // Seconds of the flight for `distance` canvas units (0 without animation).
    static float GetDuration(float distance, bool animate) { return animate ? distance * 0.00003f + 0.3f : 0.0f; }

protected:
    void OnDisable() override;

private:
    Loom::CanvasGroup& Group() const;
    void KillAnimations();
    Loom::Sequence sequence;
    Loom::Tween contentFade;
};

// Collected out of all stars of the game, hidden while the game has none.
class HomeStarsView : public Context::LoomView {
public:
    Utils::UI::IntCounter* counter = nullptr;

    void SetStars(int numStars);
    void SetTotal(int totalStars);
};

// Closes the open pack.
class CloseLevelPackButton : public UI::LoomButton {};
// Loads the level the cloud progress reached.
class LoadCloudLevelButton : public UI::LoomButton {};

} // namespace Loomkit::LevelPacks
