/*
 * Describes the editor's grid as JSON text for the interface dump. It finds the
 * LevelEditorController through GetComponent, walks the tiles of its grid view and projects two
 * corners of each through the editor camera. The text is built from the live state on each call,
 * and nothing in the scene is changed.
 */
#include "gameplay/editor/EditorInspector.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/editor/EditorLevelView.h"
#include "gameplay/editor/EditorTile.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/views/BoardInspector.h"

std::string EditorInspector::CellName(int x, int y) {
    return "EditorCell " + std::to_string(x) + "," + std::to_string(y);
}

std::string EditorInspector::DumpSection() const {
    const LevelEditorController* controller = GetComponent<LevelEditorController>();
    // The pointers are tested before the calls made through them. LevelEditorController::Play
    // switches off both the grid and the camera, and either is enough to give null here.
    if (controller == nullptr || controller->editorLevelView == nullptr || controller->editorCamera == nullptr ||
        !controller->editorLevelView->GameObject().IsActiveInHierarchy() ||
        !controller->editorCamera->IsActiveAndEnabled())
        return "null";
    const Loom::Camera& camera = *controller->editorCamera;
    std::string cells;
    // Follows the grid's order, x outer and y inner: on an 8 by 10 grid the eleventh entry is cell
    // (1, 0) with id 10.
    for (const EditorTile* tile : controller->editorLevelView->tiles) {
        // A cell is one world unit centred on its object.
        const std::string rect =
            BoardInspector::RectJson(camera.WorldToScreen(tile->GetTransform().TransformPoint({-0.5f, -0.5f, 0.0f})),
                                     camera.WorldToScreen(tile->GetTransform().TransformPoint({0.5f, 0.5f, 0.0f})));
        // An empty cell here is paintable, not a hole.
        const char* kind = tile->type == TileType::Empty ? "Empty" : BoardInspector::KindName(tile->type);
        // An empty string marks the first entry, which keeps commas strictly between entries. The
        // kind is put between plain quotes, so its text must need no JSON escaping.
        cells += std::string(cells.empty() ? "\n    " : ",\n    ") +
                 "{\"name\": " + Loom::UiInspector::Quote(CellName(tile->position.x, tile->position.y)) +
                 ", \"id\": " + std::to_string(tile->id) + ", \"x\": " + std::to_string(tile->position.x) +
                 ", \"y\": " + std::to_string(tile->position.y) + ", \"rect\": " + rect + ", \"kind\": \"" + kind +
                 "\", \"color\": " + std::to_string(tile->parameter1) + "}";
    }
    return "{\"brush\": " + std::to_string(LevelEditorController::value) +
           ", \"playing\": " + (controller->playMode ? "true" : "false") + ", \"cells\": [" + cells + "\n  ]}";
}
