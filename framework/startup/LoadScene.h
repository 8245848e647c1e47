#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace Loomkit::Startup {

// The loading step of start-up: starts the remote services' dependency check when it is made,
// and loads the framework scene (replacing the current scenes) once the check has completed.
// A check that has not completed after `dependencyTimeout` seconds of real time is given up
// on, logged, and start-up goes on with the local configuration: a remote service that never
// answers must not keep the player on the splash screen for good.
class LoadScene : public Loom::Component {
public:
    static constexpr float DEFAULT_DEPENDENCY_TIMEOUT = 5.0f;

    std::string FrameworkScene;
    float dependencyTimeout = DEFAULT_DEPENDENCY_TIMEOUT;
    // Real seconds the splash stays at least, so that a player can read it; a check that completes
    // at once would otherwise show it for a single frame. 0 keeps it only as long as the check.
    float minimumSeconds = 0.0f;

    // Whether the framework scene has been asked for.
    bool IsLoading() const { return loading; }

protected:
    void Awake() override;
    void Start() override;

private:
    Loom::Routine WaitAndLoad();
    bool loading = false;
};

} // namespace Loomkit::Startup
