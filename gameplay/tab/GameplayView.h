#pragma once

#include "engine/scene/Object.h"
#include "framework/api/GameplaySignals.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomMediator.h"
#include "framework/tabs/TabView.h"
#include "gameplay/tab/GameplayCamera.h"

namespace Loomkit::Gameplay {

class RenderImageGraphic;
class GameplayRaycaster;

// The gameplay tab: shows what the gameplay scene's camera draws and lets pointers through to
// the board. The camera draws only while this tab is the active one.
class GameplayView : public Tabs::TabView {
public:
    static constexpr const char* CAMERA_NOT_FOUND =
        "[Gameplay] GameplayCamera not found. Make sure to add this script to the main camera inside Gameplay scene.";

    Loom::Weak<GameplayCamera> gameplayCamera;
    bool isActive = false;

    // Looks up the camera of the newly loaded gameplay scene and shows its image.
    void Refresh();
    void Activate() override;
    void Deactivate() override;
    // A resized window gets a camera picture of its new size (the old one would be stretched).
    void LateUpdate() override;

private:
    RenderImageGraphic* Image() const;
    GameplayRaycaster* Raycaster() const;
};

class GameplayMediator : public Context::LoomMediator<GameplayView> {
public:
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayLoaded); }
    void OnRegister() override {
        loaded = Context::SignalConnection(*gameplayLoaded, [this](const LevelID&) { view->Refresh(); });
    }
    void OnRemove() override { loaded.Reset(); }

private:
    Context::SignalConnection loaded;
};

} // namespace Loomkit::Gameplay
