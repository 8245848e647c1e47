#include "gameplay/editor/EditorInspector.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/editor/EditorLevelView.h"
#include "gameplay/editor/EditorTile.h"
#include "gameplay/editor/LevelEditorController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* KindName(TileType type) {
    switch (type) {
    case TileType::Empty:
        return "Empty";
    case TileType::Standard:
        return "Standard";
    case TileType::Source:
        return "Source";
    case TileType::Destination:
        return "Destination";
    case TileType::Multilayer:
        return "Multilayer";
    case TileType::ForcedColor:
        return "ForcedColor";
    case TileType::Teleport:
        return "Teleport";
    case TileType::Warp:
        return "Warp";
    case TileType::Star:
        return "Star";
    }
    return "Unknown";
}

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", std::isfinite(value) ? value : 0.0f);
    return buffer;
}

} // namespace

std::string EditorInspector::CellName(int x, int y) {
    return "EditorCell " + std::to_string(x) + "," + std::to_string(y);
}

std::string EditorInspector::DumpSection() const {
    const LevelEditorController* controller = GetComponent<LevelEditorController>();
    if (controller == nullptr || controller->editorLevelView == nullptr || controller->editorCamera == nullptr ||
        !controller->editorLevelView->GameObject().IsActiveInHierarchy() ||
        !controller->editorCamera->IsActiveAndEnabled())
        return "null";
    const Loom::Camera& camera = *controller->editorCamera;
    std::string cells;
    for (const EditorTile* tile : controller->editorLevelView->tiles) {
        // A cell is one world unit centred on its object.
        const Loom::Vector2 a = camera.WorldToScreen(tile->GetTransform().TransformPoint({-0.5f, -0.5f, 0.0f}));
        const Loom::Vector2 b = camera.WorldToScreen(tile->GetTransform().TransformPoint({0.5f, 0.5f, 0.0f}));
        cells += std::string(cells.empty() ? "\n    " : ",\n    ") +
                 "{\"name\": " + Loom::UiInspector::Quote(CellName(tile->position.x, tile->position.y)) +
                 ", \"id\": " + std::to_string(tile->id) + ", \"x\": " + std::to_string(tile->position.x) +
                 ", \"y\": " + std::to_string(tile->position.y) + ", \"rect\": [" + Number(std::min(a.x, b.x)) + ", " +
                 Number(std::min(a.y, b.y)) + ", " + Number(std::fabs(b.x - a.x)) + ", " +
                 Number(std::fabs(b.y - a.y)) + "], \"kind\": \"" + KindName(tile->type) +
                 "\", \"color\": " + std::to_string(tile->parameter1) + "}";
    }
    return "{\"brush\": " + std::to_string(LevelEditorController::value) +
           ", \"playing\": " + (controller->playMode ? "true" : "false") + ", \"cells\": [" + cells + "\n  ]}";
}
