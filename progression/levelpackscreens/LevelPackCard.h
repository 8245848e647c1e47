#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "framework/context/LoomView.h"
#include "framework/ui/LoomButton.h"

#include <string>

namespace Loom {
class Image;
class SceneObject;
class Text;
} // namespace Loom

namespace Loomkit::Utils::UI {
class IntCounter;
class RomanInt;
} // namespace Loomkit::Utils::UI

namespace Loomkit::LevelPacks {

// The pack's number on its card: a Roman numeral (pack id + 1) on a disc, a lock while the pack is
// locked, a star instead of both on the star pack's card, and a ring around it for the pack in play.
class LevelPackNumber : public Loom::Component {
public:
    Loom::Image* background = nullptr;
    Loom::SceneObject* starGO = nullptr;
    Loom::SceneObject* lockGO = nullptr; // optional
    Utils::UI::RomanInt* romanInt = nullptr;
    Loom::Image* stroke = nullptr; // optional
    bool isStarPackMode = false;

    void SetUnlocked(bool unlocked);
    void SetNumber(int number);
    int GetNumber() const;
    void SetStarPackMode(bool starPackMode, Loom::Color starColor);
    // The highlight of the pack in play.
    void SetActive(bool active);
};

// Collected out of available stars on a card; shown only on unlocked packs that have stars.
class LevelPackStars : public Loom::Component {
public:
    Utils::UI::IntCounter* counter = nullptr;
    bool unlocked = false;

    void SetData(int stars, int totalStars, bool unlocked);
    void SetStars(int stars);
    void SetTotalStars(int totalStars);
    // No stars out of none.
    void SetData();
    void SetUnlocked(bool value);

private:
    void RefreshVisible();
};

// What a pack card (and the open pack's panel) shows of one pack.
class LevelPackInfoView : public Context::LoomView {
public:
    Loom::Color starColor = Loom::Color::White();
    Loom::Color disabledColor = Loom::Color::White();
    LevelPackNumber* levelPackNumber = nullptr;
    Loom::Text* title = nullptr;
    Utils::UI::IntCounter* levelsCounter = nullptr;
    LevelPackStars* stars = nullptr;
    Loom::Image* background = nullptr;
    Loom::Image* progressBar = nullptr;
    // Optional: deepens the pack colour under the white texts of ordinary packs.
    Loom::SceneObject* shade = nullptr;
    Loom::Color backgroundColor = Loom::Color::White();
    bool isStarPack = false;

    void SetData(int packID, const std::string& titleText, int totalLevels, int totalStars, Loom::Color color,
                 bool starPack);
    // Also fills the progress bar to the completed share.
    void SetLevelsCompleted(int numLevels);
    void SetStarsCollected(int numStars);
    void SetUnlocked(bool unlocked);
    void SetActive(bool active);
    // The card keeps its pack as its number: pack id + 1 (667 for the star pack).
    int PackID() const;

    // The card's object was enabled again (a card taken from the pool, the panel reopened).
    Loom::CallbackList<> OnEnabled;
    // The card was given its pack (SetData): the progress shown is that pack's from now on.
    Loom::CallbackList<> OnRefresh;

protected:
    void OnEnable() override { OnEnabled.Dispatch(); }
};

// A pack card: pressing it opens the pack, or says why it is locked.
class LevelPackButton : public UI::LoomButton {
public:
    LevelPackInfoView& Info() const;
    int PackID() const { return Info().PackID(); }
};

} // namespace Loomkit::LevelPacks
