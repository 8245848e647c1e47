#pragma once

#include "engine/scene/Component.h"
#include "engine/store/KeyValueStore.h"

namespace Loom {

class SceneObject;
class Scene;

// Tells the player once, over whatever screen shows, that progress cannot be saved now and why:
// the store went on in memory (its file cannot be written), so this run's wins last only until
// quitting. A banner at the top of the safe area for NOTICE_SECONDS of game time; it takes no
// touches, so play goes on beneath it. It watches the shared store every frame, so a store that
// fails later in the run (a disk that fills) is told about too.
class SaveProblemNotice : public Component {
public:
    static constexpr float NOTICE_SECONDS = 6.0f;

    // The localization key of the notice's text for a failure.
    static const char* TextKey(WriteFailure failure);

    // Puts the notice's watcher in `scene` (the scene kept across loads); its banner's canvas is
    // made there when the store first cannot write.
    static SceneObject& Build(Scene& scene);

    Scene* scene = nullptr;

protected:
    void Update() override;

private:
    SceneObject& BuildBanner(WriteFailure failure);

    SceneObject* banner = nullptr; // the banner's canvas, once shown
    float shownFor = 0.0f;
};

} // namespace Loom
