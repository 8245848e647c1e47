#pragma once

#include "core/Point2D.h"
#include "core/TileType.h"
#include "engine/base/CallbackList.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Loom {
class SpriteRenderer;
class Transform;
} // namespace Loom

namespace Loomkit::Utils::Physics {
class Collider2DCallbacksHandler;
}

// One cell of the level editor's grid. A click cycles its kind (left forwards, right backwards,
// middle keeps it); a source, destination or forced-colour cell takes the editor's brush colour.
class EditorTile : public Loom::Component {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    TileType type = TileType::Empty;
    Point2D position;
    std::int32_t id = 0;
    // The colour of a source, destination or forced-colour cell.
    std::int32_t parameter1 = 0;
    Loomkit::Utils::Physics::Collider2DCallbacksHandler* callbacksHandler = nullptr;
    Loom::SpriteRenderer* backgroundRenderer = nullptr;
    Loom::Transform* backgroundTransform = nullptr;
    Loom::SpriteRenderer* foregroundRenderer = nullptr;
    Loom::Transform* foregroindTransform = nullptr;
    Loom::SpriteRenderer* tipRenderer = nullptr;
    Loom::Transform* tipTransform = nullptr;

    // A warp cell cannot be painted by hand; one loaded from a record keeps where its jump lands and
    // its direction, so that the record built again still links it (ids are renumbered by the grid).
    std::optional<Point2D> warpLanding;
    std::int32_t warpDirection = 0;

    void Initialize(Point2D position, std::int32_t id);
    // Repaints the cell for its kind and colour.
    void Configure();
    void Clear();
    void OnTileClicked(const Loom::PointerEventData& data);

    // The kind after a click with that button (0 left: next, 1 right: previous, 2 middle: the same;
    // nullopt for any other button). Warps are skipped: they only come from generated levels.
    static std::optional<TileType> CycledType(TileType type, int button);

protected:
    void Awake() override;

private:
};
