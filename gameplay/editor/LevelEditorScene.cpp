/*
 * Assembles the level editor under one root object, in an order that later steps rely on. The
 * colour scheme comes first, because the camera background, the cell painter and the panel's brush
 * read it while they are being built. The controller then receives its grid size, camera,
 * generator settings and a level view template, which in turn carries the template for single
 * cells. The panel comes last and connects itself to the finished controller.
 */
#include "gameplay/editor/LevelEditorScene.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/editor/EditorInspector.h"
#include "gameplay/editor/EditorLevelView.h"
#include "gameplay/editor/EditorTile.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/editor/LevelEditorGraphicsProvider.h"
#include "gameplay/editor/LevelEditorPanel.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "gameplay/input/Collider2DCallbacksHandler.h"
#include "gameplay/scene/GameplayScene.h"

#include <algorithm>

using Loom::SceneObject;

namespace {

// Drawing order of a cell's layers, back to front.
enum Order { kBackground = 0, kForeground = 1, kTip = 2 };

// The shape and the white colour are only starting values; LevelEditorGraphicsProvider sets both
// whenever it shows the layer.
Loom::SpriteRenderer& Layer(SceneObject& parent, const char* name, int order) {
    auto& drawing = SceneObject::Create(name, &parent)
                        .AddComponent<Loom::SpriteRenderer>(Loom::Shape::RoundedSquare, Loom::Vector2{0.9f, 0.9f},
                                                            Loom::Color::White());
    drawing.sortingOrder = order;
    return drawing;
}

Loom::Template EditorTileTemplate() {
    return {"EditorTile", [](SceneObject& root) {
                auto& collider = root.AddComponent<Loom::BoxCollider2D>();
                // The hit area is larger than the 0.9 wide pictures, so a press on the margin
                // around a picture still reaches the cell.
                collider.size = {1.0f, 1.0f};
                auto& handler = root.AddComponent<Loomkit::Utils::Physics::Collider2DCallbacksHandler>();
                auto& background = Layer(root, "Background", kBackground);
                auto& foreground = Layer(root, "Foreground", kForeground);
                auto& tip = Layer(root, "Tip", kTip);
                auto& tile = root.AddComponent<EditorTile>();
                // The tile is wired to the handler and layers made in this same call, under the
                // same root, so the painter can reach each layer without searching for it.
                tile.callbacksHandler = &handler;
                tile.backgroundRenderer = &background;
                tile.backgroundTransform = &background.GetTransform();
                tile.foregroundRenderer = &foreground;
                tile.foregroindTransform = &foreground.GetTransform();
                tile.tipRenderer = &tip;
                tile.tipTransform = &tip.GetTransform();
            }};
}

Loom::Template EditorLevelViewTemplate() {
    return {"EditorLevelView",
            [](SceneObject& root) { root.AddComponent<EditorLevelView>().editorTileTemplate = EditorTileTemplate(); }};
}

} // namespace

void BuildLevelEditorScene(Loom::Scene& scene, const LevelEditorSceneSettings& settings) {
    // The content is used without a check, so the settings must carry one.
    const GameplayContent& content = *settings.content;
    SceneObject& root = SceneObject::Create("LevelEditor", scene);

    SceneObject& cameraObject = SceneObject::Create("Editor Camera", &root);
    auto& camera = cameraObject.AddComponent<Loom::Camera>();
    // The grid fills the upper part of the screen; the panel takes the rest.
    camera.orthographicSize = std::max(static_cast<float>(settings.gridSize.y), 6.0f) * 0.5f + 3.2f;
    // Moving the camera down puts the grid in the upper part of the view. Ten rows give a camera
    // size of 10 * 0.5 + 3.2 = 8.2; six rows or fewer give 6.2.
    cameraObject.GetTransform().SetLocalPosition({-0.5f, -2.9f, -10.0f});
    cameraObject.AddComponent<Loom::CameraRaycaster>();

    SceneObject& controllerObject = SceneObject::Create("LevelEditorController", &root);
    // Must come before the background colour and LevelEditorGraphicsProvider, whose constructor
    // copies the scheme.
    ColorConfigProvider::SetInstance(
        &controllerObject.AddComponent<ColorConfigProvider>(content.colorConfigContainer, "default"));
    camera.backgroundColor = ColorConfigProvider::GetColorConfig().backgroundColor;
    controllerObject.AddComponent<LevelEditorGraphicsProvider>();

    auto& controller = controllerObject.AddComponent<LevelEditorController>();
    LevelEditorController::SetInstance(&controller);
    controller.size = settings.gridSize;
    controller.editorLevelViewTemplate = EditorLevelViewTemplate();
    controller.editorCamera = &camera;
    controller.generatorParameters = content.generatorParameters;
    controller.generationAttemptsPerFrame = settings.generationAttemptsPerFrame;
    if (settings.levelFolder)
        controller.store.emplace(*settings.levelFolder);

    controllerObject.AddComponent<EditorInspector>();
    // Sharing the root with the controller ties the panel to the same object tree, which suits the
    // direct references between them.
    BuildLevelEditorPanel(root, controller);
}
