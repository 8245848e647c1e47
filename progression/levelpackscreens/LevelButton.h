#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "framework/ui/LoomButton.h"

namespace Loom {
class Graphic;
class SceneObject;
class Text;
} // namespace Loom

namespace Loomkit::LevelPacks {

// The star row under a level's number: one picture per combination of available and collected
// stars (1 to 3 available), none for any other combination.
class LevelButtonStars : public Loom::Component {
public:
    Loom::Graphic* empty = nullptr;
    Loom::Graphic* variant0 = nullptr;
    Loom::Graphic* variant1 = nullptr;
    Loom::Graphic* variant00 = nullptr;
    Loom::Graphic* variant10 = nullptr;
    Loom::Graphic* variant11 = nullptr;
    Loom::Graphic* variant000 = nullptr;
    Loom::Graphic* variant100 = nullptr;
    Loom::Graphic* variant110 = nullptr;
    Loom::Graphic* variant111 = nullptr;
    int stars = 0;
    int totalStars = 0;

    void SetTotalStars(int value);
    void SetCollectedStars(int value);
    // The picture for (totalStars, stars): `empty` outside 1 to 3 available and 0 to that collected.
    Loom::Graphic* Picture() const;

private:
    void Refresh();
};

// One level of the open pack: its number, a lock while it is locked, a ring on the level in play
// and its star row.
class LevelButton : public UI::LoomButton {
public:
    Loom::Text* number = nullptr;
    Loom::SceneObject* normalGO = nullptr;
    Loom::SceneObject* lockGO = nullptr;
    Loom::SceneObject* activeGO = nullptr;
    LevelButtonStars* stars = nullptr;
    int packID = 0;
    int levelID = 0;
    // The number's authored height, read when the button is made; a level without stars centres it.
    float startNumberPosition = 0.0f;
    Loom::CallbackList<> OnRefresh;

    void SetData(int pack, int level, int totalStars);
    void SetUnlocked(bool unlocked);
    void SetActive(bool active);
    void SetStars(int collected);
    int PackID() const { return packID; }
    int LevelID() const { return levelID; }

protected:
    void ViewAwake() override;
};

} // namespace Loomkit::LevelPacks
