#include "app/GameplayApp.h"

#include "app/FrameworkContext.h"
#include "app/FrameworkContextInitializer.h"
#include "engine/app/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "framework/api/LoomApi.h"
#include "framework/config/ConfigModel.h"
#include "framework/windows/Window.h"
#include "gameplay/autoplay/Autoplayer.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/editor/CustomLevelStore.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/editor/LevelEditorScene.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "gameplay/scene/GameplayScene.h"
#include "gameplay/tab/GameplayCamera.h"
#include "progression/gameplay/GameplayFlowSignals.h"

namespace Loom {

namespace {

using Loomkit::Api::LoomApi;

struct GameplayLaunch {
    bool autoplay = false;
    // The board is shown inside the gameplay tab of the main screen (not straight on the screen).
    bool inTab = false;
    // A run with a fixed time step searches a fixed number of seeds per frame, so it repeats.
    bool fixedStep = false;
    std::shared_ptr<const GameplayContent> content;
};

GameplayLaunch& Launch() {
    static GameplayLaunch launch;
    return launch;
}

// The level packs the configuration loader read, while the framework context runs; null without one.
std::shared_ptr<const Loomkit::LevelPacks::LevelPacksConfig> ConfiguredLevelPacks() {
    auto* view = SceneManager::FindObjectOfType<Loomkit::Context::FrameworkContextView>();
    if (view == nullptr || view->Context() == nullptr)
        return nullptr;
    auto& model = view->Context()->injectionBinder->GetInstance<Loomkit::Config::ConfigModel>();
    if (model.configMap.TryGet(typeid(Loomkit::LevelPacks::LevelPacksConfig)) == nullptr)
        return nullptr;
    // Owned by the configuration loader for the context's life; the content is rebuilt whenever the
    // loader's object is not the one it holds, so it never outlives it in use.
    return {std::shared_ptr<const void>(), model.GetConfig<Loomkit::LevelPacks::LevelPacksConfig>()};
}

// Dispatches a signal of the framework context, when one runs.
template <typename S, typename... Args> void DispatchInContext(Args... args) {
    auto* view = SceneManager::FindObjectOfType<Loomkit::Context::FrameworkContextView>(true);
    if (view == nullptr || view->Context() == nullptr || !view->Context()->IsStarted())
        return;
    if (auto* signal = view->Context()->injectionBinder->TryGetInstance<S>())
        signal->Dispatch(args...);
}

// After the win, a tap anywhere on the board or any key but back goes on to the next level.
class ContinueAfterWin : public Component, public IPointerDownHandler {
public:
    BoxCollider2D* tapArea = nullptr;

    void OnPointerDown(const PointerEventData&) override { Continue(); }

protected:
    void Start() override {
        auto* controller = GameplayController::InstanceIfExists();
        if (controller == nullptr)
            return;
        KeepConnection(controller->WinReported.Add([this](int, int) {
            won = true;
            if (tapArea != nullptr)
                tapArea->SetEnabled(true);
        }));
        // The back key belongs to back navigation (the quit prompt), not to the next level.
        KeepConnection(InputSystem::Main().KeyPressed.Add([this](Key key) {
            if (key != Key::Back)
                Continue();
        }));
    }

private:
    void Continue() {
        if (!won || continued)
            return;
        continued = true;
        // No result window here: the next level is reported as started with the program.
        DispatchInContext<Loomkit::Gameplay::ContinueGameplaySignal>(Loomkit::Analytics::GameStartSource::AppStart);
    }

    bool won = false;
    bool continued = false;
};

} // namespace

void ConfigureGameplay(const Options& options) {
    GameplayLaunch& launch = Launch();
    launch.autoplay = options.autoplay;
    launch.inTab = options.scene.empty();
    launch.fixedStep = options.DeltaTime().has_value();
    launch.content.reset();
    // The level asked for is loaded by the gameplay flow once the framework context starts.
    Loomkit::Context::FrameworkContextInitializer::requestedLevel.reset();
    if (options.level)
        Loomkit::Context::FrameworkContextInitializer::requestedLevel =
            Loomkit::Gameplay::LevelID{options.level->first, options.level->second};
}

void BuildGameplayProgramScene(Scene& scene) {
    GameplayLaunch& launch = Launch();
    std::shared_ptr<const Loomkit::LevelPacks::LevelPacksConfig> levelPacks = ConfiguredLevelPacks();
    if (!launch.content || (levelPacks != nullptr && launch.content->levelPacksConfig != levelPacks))
        launch.content = GameplayContent::Load(RunFolders::Content(), std::move(levelPacks));
    GameplaySceneSettings settings;
    settings.content = launch.content;
    if (launch.fixedStep)
        settings.generationAttemptsPerFrame = LevelGeneratorWrapper::FIXED_STEP_ATTEMPTS_PER_FRAME;
    // In the tab, the tab's board area tells the board where it may lie.
    // So does the level editor's panel for a level played from it.
    settings.ownSafeArea = !launch.inTab && !LevelEditorController::initialized;
    BuildGameplayScene(scene, settings);
    if (launch.inTab)
        if (Camera* camera = FindGameplayCamera())
            camera->GameObject().AddComponent<Loomkit::Gameplay::GameplayCamera>();

    if (launch.autoplay)
        SceneObject::Create("Autoplayer", scene).AddComponent<Autoplayer>().holdWhile = [] {
            return SceneManager::FindObjectOfType<Loomkit::Windows::Window>() != nullptr;
        };
    // In the tab the head-up display goes on after a win; a scene started directly has none.
    if (launch.inTab)
        return;
    SceneObject& flowObject = SceneObject::Create("ContinueAfterWin", scene);
    // In front of the board, switched on once the level is won.
    flowObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto& tapArea = flowObject.AddComponent<BoxCollider2D>();
    tapArea.size = {1000.0f, 1000.0f};
    tapArea.SetEnabled(false);
    flowObject.AddComponent<ContinueAfterWin>().tapArea = &tapArea;
}

void BuildLevelEditorProgramScene(Scene& scene) {
    GameplayLaunch& launch = Launch();
    if (!launch.content)
        launch.content = GameplayContent::Load(RunFolders::Content());
    LevelEditorSceneSettings settings;
    settings.content = launch.content;
    settings.levelFolder = RunFolders::Data() / CustomLevelStore::FOLDER_NAME;
    if (launch.fixedStep)
        settings.generationAttemptsPerFrame = LevelGeneratorWrapper::FIXED_STEP_ATTEMPTS_PER_FRAME;
    BuildLevelEditorScene(scene, settings);
}

} // namespace Loom
