#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Loom {

// Loads the "Gameplay" scene beside the framework scene and tells the framework when a new one
// is up (GameplayLoadedSignal, at the end of its first frame), so the gameplay tab shows its
// camera. With `showLoader` the next level is loaded as a player sees it: the loading indicator
// first, a short wait, the load; the first level of a run loads at once.
class GameplayTabLoader : public Component {
public:
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";
    static constexpr float LOAD_DELAY = 0.3f;

    bool showLoader = true;
    // The context's start-up loads the first level (the program does when it starts a scene itself).
    bool loadOnStart = true;

    // The loader of the framework scene, or null without one.
    static GameplayTabLoader* Find();

    // Loads the gameplay scene anew (replacing the one loaded); ignored while a load is pending.
    void LoadLevel(bool firstLevel);
    bool IsLoading() const { return loading; }

private:
    Routine Load(bool withLoader);
    bool loading = false;
};

} // namespace Loom
