/*
 * Changes the state of one editor cell and has its pictures redrawn. Awake connects pointer
 * presses to OnTileClicked, which asks CycledType for the next kind, applies the brush colour
 * where the kind takes one and ends in Configure. Code that sets the fields directly, as
 * EditorLevelView::LoadLevel does, calls Configure itself afterwards.
 */
#include "gameplay/editor/EditorTile.h"

#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/editor/LevelEditorGraphicsProvider.h"
#include "gameplay/input/Collider2DCallbacksHandler.h"

std::optional<TileType> EditorTile::CycledType(TileType type, int button) {
    int step = 0;
    switch (button) {
    case 0:
        step = 1;
        break;
    case 1:
        step = -1;
        break;
    case 2:
        step = 0;
        break;
    default:
        return std::nullopt;
    }
    // Kinds wrap between 0 and Star: forwards from Star gives 0, backwards from 0 gives Star. A
    // kind numbered above Star would not be reached.
    constexpr int last = static_cast<int>(TileType::Star);
    int next = static_cast<int>(type);
    // Steps once more when it lands on Warp. Without the step test, a middle click on a warp would
    // loop forever.
    do {
        next += step;
        if (next < 0)
            next = last;
        else if (next > last)
            next = 0;
        // A middle click keeps even a loaded warp as it is.
    } while (step != 0 && next == static_cast<int>(TileType::Warp));
    return static_cast<TileType>(next);
}

void EditorTile::Awake() {
    if (callbacksHandler == nullptr)
        callbacksHandler = GameObject().GetComponent<Loomkit::Utils::Physics::Collider2DCallbacksHandler>();
    if (callbacksHandler != nullptr)
        KeepConnection(
            callbacksHandler->PointerDown.Add([this](const Loom::PointerEventData& data) { OnTileClicked(data); }));
}

void EditorTile::Initialize(Point2D cellPosition, std::int32_t cellID) {
    position = cellPosition;
    id = cellID;
    type = TileType::Empty;
    warpLanding.reset();
    Configure();
}

void EditorTile::Configure() {
    LevelEditorGraphicsProvider::ConfigureTilePictures(*this);
}

// The colour and warpDirection keep their old values; CreateLevel skips the cell because its type
// is Empty.
void EditorTile::Clear() {
    type = TileType::Empty;
    warpLanding.reset();
    Configure();
}

void EditorTile::OnTileClicked(const Loom::PointerEventData& data) {
    const std::optional<TileType> next = CycledType(type, data.button);
    if (!next)
        return;
    if (*next != type)
        warpLanding.reset();
    type = *next;
    // Runs even when the kind is unchanged, so a middle click on a source recolours it with the
    // current brush.
    if (type == TileType::Source || type == TileType::Destination || type == TileType::ForcedColor)
        parameter1 = LevelEditorController::value;
    Configure();
}
