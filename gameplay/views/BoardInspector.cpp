/*
 * Writes the live board as one JSON object: its cells, its tips and the kind of hint on show.
 * DumpSection takes the LevelView on its own object and the camera of its scene, then walks the
 * view's tiles, holes and tips, reading state from the level model and rectangles from the views'
 * transforms. One ScreenMapping turns all these transforms into screen pixels, so a listed
 * rectangle is where the cell or tip is seen. Nothing is kept between calls, and without a board
 * or an active camera the section is a bare null.
 */
#include "gameplay/views/BoardInspector.h"

#include "core/MultilayerTileModel.h"
#include "core/TileModel.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/views/ColorSymbols.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileView.h"
#include "gameplay/views/TileViewKinds.h"
#include "gameplay/views/TipView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// World points to screen pixels: through the camera, then to where its picture is shown.
class ScreenMapping {
public:
    // Keeps a reference and a bare pointer, so a mapping must not outlive the camera or the
    // display; DumpSection makes a new one for each dump.
    ScreenMapping(const Loom::Camera& camera, const IBoardDisplay* display) : camera(camera), display(display) {}

    Loom::Vector2 operator()(Loom::Vector3 world) const {
        const Loom::Vector2 pixel = camera.WorldToScreen(world);
        return display != nullptr ? display->CameraToScreen(pixel) : pixel;
    }

    // The screen rectangle of a cell-sized square whose lower-left corner is `corner` (local 0,0).
    std::string RectOf(const Loom::Transform& corner) const {
        // Two opposite corners describe the square only while the board is not rotated. World y
        // runs up and picture y down, so the lower-left corner arrives with the larger y, and
        // RectJson puts the two in order.
        return BoardInspector::RectJson((*this)(corner.TransformPoint({0.0f, 0.0f, 0.0f})),
                                        (*this)(corner.TransformPoint({1.0f, 1.0f, 0.0f})));
    }

private:
    const Loom::Camera& camera;
    const IBoardDisplay* display;
};

// The colour a cell shows: the path's in it, else the one it belongs to (the ends of a colour and
// forced-colour cells), else 0.
std::int32_t ColourOf(const TileModel& tile) {
    if (tile.value != 0)
        return tile.value;
    // The second layer counts only when the first is empty: with value 0 and value2 3 the cell
    // reports 3, with value 2 and value2 3 it reports 2.
    if (const auto* layers = dynamic_cast<const MultilayerTileModel*>(&tile); layers != nullptr && layers->value2 != 0)
        return layers->value2;
    // Only these kinds have their first parameter read as a colour; for other kinds it must not
    // reach the dump as one.
    if (tile.tileType == TileType::Source || tile.tileType == TileType::Destination ||
        tile.tileType == TileType::ForcedColor)
        return tile.parameter1();
    return 0;
}

} // namespace

const char* BoardInspector::KindName(TileType type) {
    // The names go into the JSON without quoting, so a new one must not contain quotes or
    // backslashes.
    switch (type) {
    case TileType::Empty:
        return "Hole";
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

std::string BoardInspector::Number(float value) {
    // Six significant digits with sign, point and exponent, as in -1.17549e-38, take 12
    // characters, so 32 leave ample room.
    char buffer[32];
    // JSON has no spelling for NaN or infinity, and one such value would make the whole dump
    // unparsable. 1234.5678 is written as 1234.57.
    std::snprintf(buffer, sizeof buffer, "%.6g", std::isfinite(value) ? value : 0.0f);
    return buffer;
}

std::string BoardInspector::RectJson(Loom::Vector2 a, Loom::Vector2 b) {
    // The corners may come in either order: (100, 300) and (160, 240) give [100, 240, 60, 60],
    // with the smaller coordinates first and sizes that are never negative.
    return "[" + Number(std::min(a.x, b.x)) + ", " + Number(std::min(a.y, b.y)) + ", " + Number(std::fabs(b.x - a.x)) +
           ", " + Number(std::fabs(b.y - a.y)) + "]";
}

// Cells and the "cell" field of tips both use this name, so a reader can match a tip to its cell
// by comparing strings.
std::string BoardInspector::CellName(int x, int y) {
    return "Cell " + std::to_string(x) + "," + std::to_string(y);
}

std::string BoardInspector::DumpSection() const {
    const LevelView* view = GetComponent<LevelView>();
    const Loom::Camera* camera = Loom::Camera::Main();
    // The main camera is only the fallback: a camera in this object's own scene replaces it, and
    // with several of them the last one listed wins.
    for (const Loom::Camera* candidate : Loom::Camera::All())
        if (candidate->GameObject().GetScene() == GameObject().GetScene())
            camera = candidate;
    if (view == nullptr || view->levelModel == nullptr || camera == nullptr || !camera->IsActiveAndEnabled())
        return "null";
    // A display is looked for only when the camera draws into an image. Otherwise its pixels are
    // already screen pixels and the pointer stays null, which ScreenMapping takes as no further
    // step.
    const IBoardDisplay* display = nullptr;
    if (camera->GetTargetImage() != nullptr)
        for (const IBoardDisplay* candidate : Loom::SceneManager::FindObjectsOfType<IBoardDisplay>())
            display = candidate;
    const ScreenMapping screen(*camera, display);
    const LevelModel& level = *view->levelModel;

    // The colour symbols shown, by cell.
    std::map<std::int32_t, std::string> symbols;
    // While the symbols are hidden the map stays empty, and the cells below leave out their
    // "symbol" field altogether.
    if (const ColorSymbols* marks = view->GameObject().GetComponent<ColorSymbols>(); marks != nullptr && marks->Shown())
        for (const ColorSymbols::Mark& mark : marks->Marks())
            symbols[mark.tileID] = mark.letter;
    std::string cells;
    const auto add = [&cells](const std::string& entry) { cells += (cells.empty() ? "\n    " : ",\n    ") + entry; };
    for (const auto& [id, tileView] : view->tiles) {
        const TileModel* tile = level.GetTile(id);
        if (tile == nullptr)
            continue;
        // "color" and "filled" are independent: a destination no path has reached reports the
        // colour it waits for with "filled" false. The symbol is read with [] only after contains,
        // so the lookup adds no empty entry.
        add("{\"name\": " + Loom::UiInspector::Quote(CellName(tile->position.x, tile->position.y)) +
            ", \"id\": " + std::to_string(id) + ", \"x\": " + std::to_string(tile->position.x) +
            ", \"y\": " + std::to_string(tile->position.y) + ", \"rect\": " + screen.RectOf(tileView->GetTransform()) +
            ", \"kind\": \"" + KindName(tile->tileType) + "\", \"color\": " + std::to_string(ColourOf(*tile)) +
            ", \"filled\": " + (tile->LastTipID() != -1 ? "true" : "false") +
            ", \"pulsing\": " + (tileView->IsPulsing() ? "true" : "false") +
            ", \"shaking\": " + (tileView->IsShaking() ? "true" : "false") +
            (symbols.contains(id) ? ", \"symbol\": " + Loom::UiInspector::Quote(symbols[id]) : std::string()) + "}");
    }
    // Holes have no tile id and all share -1, so they can be told apart only by name or by x and
    // y.
    for (const EmptyTileView* hole : view->emptyTiles) {
        const auto [x, y] = std::pair{hole->position.x, hole->position.y};
        add("{\"name\": " + Loom::UiInspector::Quote(CellName(x, y)) + ", \"id\": -1, \"x\": " + std::to_string(x) +
            ", \"y\": " + std::to_string(y) + ", \"rect\": " + screen.RectOf(hole->GetTransform()) +
            ", \"kind\": \"Hole\", \"color\": 0, \"filled\": false, \"pulsing\": false, \"shaking\": " +
            (hole->IsShaking() ? "true" : "false") + "}");
    }
    std::string tips;
    for (const auto& [id, tipView] : view->tips) {
        const TipModel* tip = level.tips.At(id).get();
        // The std::string around the separator is needed: both branches are plain character
        // pointers, and adding a literal to one would not compile.
        tips += std::string(tips.empty() ? "\n    " : ",\n    ") + "{\"name\": \"Tip " + std::to_string(id) +
                "\", \"id\": " + std::to_string(id) + ", \"rect\": " + screen.RectOf(tipView->GetTransform()) +
                ", \"color\": " + std::to_string(tip->value) +
                ", \"cell\": " + Loom::UiInspector::Quote(CellName(tip->position.x, tip->position.y)) +
                ", \"dragging\": " + (tipView->isMoving ? "true" : "false") + "}";
    }
    // The hint on show: a step's arrow, a cut's outline, or none.
    const HintView* hint = view->hintView;
    const char* shown = "none";
    // The renderers' enabled state decides, not the animation flags, and the arrow is named if
    // both are enabled.
    if (hint != nullptr && hint->forwardArrowRenderer != nullptr && hint->forwardArrowRenderer->IsEnabled())
        shown = "arrow";
    else if (hint != nullptr && hint->outlineRenderer != nullptr && hint->outlineRenderer->IsEnabled())
        shown = "outline";
    return "{\"cells\": [" + cells + "\n  ], \"tips\": [" + tips + "\n  ], \"hint\": \"" + shown + "\"}";
}
