/*
 * Loads the content a board needs and assembles the object tree that plays it.
 * GameplayContent::Load reads the colour schemes, packs and generator sets and checks the packs
 * against the sets. BuildGameplayScene then creates one "Gameplay" root with the camera,
 * background, sounds, connections and controller objects below it, and hands the content and
 * templates to their components. The build order matters, as later components take pointers to
 * earlier ones. FindGameplayCamera relies on the same tree to get from the controller back to the
 * camera.
 */
#include "gameplay/scene/GameplayScene.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/scene/SceneObject.h"
#include "framework/api/LoomApi.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/GameplayFeedback.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "gameplay/input/PhysicalDragThreshold.h"
#include "gameplay/scene/GameplayAudio.h"
#include "gameplay/scene/GameplayTemplates.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/ConnectionView.h"
#include "gameplay/views/GameplayBackground.h"
#include "gameplay/views/GameplaySafeArea.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/ViewFactories.h"
#include "generation/LevelGeneratorParametersJson.h"

namespace {

// Keeps the scene's content alive as long as the scene.
class GameplayContentHolder : public Loom::Component {
public:
    // GameplayController is given a bare pointer to the level packs, so an owner has to live in
    // the scene itself. The settings passed to BuildGameplayScene need not outlast the call.
    explicit GameplayContentHolder(std::shared_ptr<const GameplayContent> content) : content(std::move(content)) {}
    std::shared_ptr<const GameplayContent> content;
};

} // namespace

// An exception from any of the readers passes straight through, so the caller gets complete
// content or none.
std::shared_ptr<const GameplayContent>
GameplayContent::Load(const std::filesystem::path& contentDirectory,
                      std::shared_ptr<const Loomkit::LevelPacks::LevelPacksConfig> levelPacks) {
    auto content = std::make_shared<GameplayContent>();
    content->colorConfigContainer = ColorConfigContainer::ReadFile(contentDirectory / "skins/colorschemes.json");
    // Packs handed in by the caller are shared rather than read again. Otherwise the unique_ptr
    // from ReadFile is converted to the shared pointer this member holds.
    content->levelPacksConfig =
        levelPacks != nullptr ? std::move(levelPacks)
                              : Loomkit::LevelPacks::LevelPacksConfig::ReadFile(
                                    contentDirectory / "levels" / Loomkit::LevelPacks::LevelPacksConfig::FILE_NAME);
    content->generatorParameters = LevelGeneratorParametersJson::ReadFile(contentDirectory / "levels/generator.json");
    // Needs both the packs and the generator sets, so it follows their loading. It also covers
    // packs handed in by the caller, and its errors name the file in the content folder even then.
    content->levelPacksConfig->RequireParameterSets(
        ParameterSetIDs(content->generatorParameters),
        (contentDirectory / "levels" / Loomkit::LevelPacks::LevelPacksConfig::FILE_NAME).string());
    // Just the path is recorded here; BuildGameplayAudio reads the clips when a scene is built.
    content->audioFolder = contentDirectory / "audio";
    return content;
}

std::vector<std::int32_t> ParameterSetIDs(const std::vector<LevelGeneratorParameters>& sets) {
    std::vector<std::int32_t> ids;
    for (const LevelGeneratorParameters& set : sets)
        ids.push_back(set.id);
    return ids;
}

// The controller and the camera sit on sibling objects, so the search starts at the controller's
// parent, the "Gameplay" root. The main camera is the answer when there is no controller or it has
// no parent. A root without a camera does not fall back to it.
Loom::Camera* FindGameplayCamera() {
    if (auto* controller = GameplayController::InstanceIfExists())
        if (auto* root = controller->GameObject().GetParent())
            return root->GetComponentInChildren<Loom::Camera>();
    return Loom::Camera::Main();
}

void BuildGameplayScene(Loom::Scene& scene, const GameplaySceneSettings& settings) {
    // settings.content must be set, as it is dereferenced without a test.
    const GameplayContent& content = *settings.content;
    Loom::SceneObject& root = Loom::SceneObject::Create("Gameplay", scene);
    root.AddComponent<GameplayContentHolder>(settings.content);

    Loom::SceneObject& cameraObject = Loom::SceneObject::Create("Main Camera", &root);
    auto& camera = cameraObject.AddComponent<Loom::Camera>();
    // This is half the visible height, so the default of 5.6 shows 11.2 world units from top to
    // bottom.
    camera.orthographicSize = settings.orthographicSize;
    // Pointer hits reach the board's hit areas through this camera.
    cameraObject.AddComponent<Loom::CameraRaycaster>();
    cameraObject.AddComponent<Loomkit::Utils::UI::PhysicalDragThreshold>(nullptr, settings.dragThresholdCm);

    // Before the controller lays out the board.
    if (settings.ownSafeArea)
        Loom::SceneObject::Create("SafeArea", &root).AddComponent<Loomkit::Api::GameplaySafeArea>();

    Loom::SceneObject& backgroundObject = Loom::SceneObject::Create("Background", &root);
    auto& backdrop = backgroundObject.AddComponent<Loom::SpriteRenderer>(Loom::Shape::Square, Loom::Vector2{1.0f, 1.0f},
                                                                         Loom::Color::Clear());
    // Coloured by the scheme when the scene starts (before any board exists); sized to the camera's view.
    backdrop.sortingOrder = -100;
    auto& background = backgroundObject.AddComponent<GameplayBackground>();
    background.spriteRenderer = &backdrop;
    background.camera = &camera;
    // Each template is stored under its ambient name, so a particle effect can be picked by name
    // later without building the others.
    for (const std::string& name : GameplayTemplates::AmbientNames())
        background.particleTemplates.emplace(name, GameplayTemplates::Ambient(name));

    Loom::SceneObject& controllerObject = Loom::SceneObject::Create("GameplayController", &root);
    // The scheme is the one the facade names (the framework sets it as a level starts loading: the
    // active skin, or the star pack's own); a name no scheme has picks one at random.
    // The provider is a protected singleton: assigned here, so the board's views find it without a search.
    ColorConfigProvider::SetInstance(&controllerObject.AddComponent<ColorConfigProvider>(
        content.colorConfigContainer, Loomkit::Api::LoomApi::currentSkin));
    BuildGameplayAudio(root, content.audioFolder);
    // A sink from the settings is passed as a bare pointer and stays the caller's. The fallback is
    // the shared stateless instance, which can serve several scenes.
    controllerObject.AddComponent<GameplayFeedback>(settings.feedbackSink ? settings.feedbackSink
                                                                          : &AudioControllerFeedback::Shared());
    controllerObject.AddComponent<Loomkit::Utils::AnimationSequencer::AnimationSequencer>();
    // AddComponent returns the new component, so the limit is set in the same statement. An unset
    // optional is passed on as unset, not as zero.
    controllerObject.AddComponent<LevelGeneratorWrapper>(content.generatorParameters).attemptsPerFrame =
        settings.generationAttemptsPerFrame;
    controllerObject.AddComponent<LevelViewFactory>(GameplayTemplates::Board(), &camera, settings.scaleCap);
    // Each tile kind has a field of its own, so a new kind needs a template function, a field in
    // the factory and a line here.
    auto& tiles = controllerObject.AddComponent<TileViewFactory>();
    tiles.standardTileViewTemplate = GameplayTemplates::StandardTile();
    tiles.specialTileViewTemplate = GameplayTemplates::SpecialTile();
    tiles.teleportTileViewTemplate = GameplayTemplates::TeleportTile();
    tiles.starTileViewTemplate = GameplayTemplates::StarTile();
    tiles.multilayerTileViewTemplate = GameplayTemplates::MultilayerTile();
    tiles.forcedColorTileViewTemplate = GameplayTemplates::ForcedColorTile();
    tiles.emptyTileViewTemplate = GameplayTemplates::EmptyTile();
    tiles.warpTileViewTemplate = GameplayTemplates::WarpTile();
    controllerObject.AddComponent<TipViewFactory>(GameplayTemplates::Tip());
    controllerObject.AddComponent<HintFactory>(GameplayTemplates::Hint());
    Loom::SceneObject& pool = Loom::SceneObject::Create("Connections", &root);
    pool.AddComponent<ConnectionFactory>(GameplayTemplates::Connection());
    controllerObject.AddComponent<MovementAnimationController>();
    // Added after the factories, the generator and the sequencer, so they already exist when the
    // controller is created. The pointer stays valid through the content holder on the root.
    auto& controller = controllerObject.AddComponent<GameplayController>(content.levelPacksConfig.get());
    // Set once the component exists, so code that runs inside AddComponent does not see these two
    // values yet.
    controller.generatedParametersID = settings.generatedParametersID;
    controller.generatedLevelNumber = settings.generatedLevelNumber;
}
