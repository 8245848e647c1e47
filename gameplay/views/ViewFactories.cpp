/*
 * Builds the scene views for a level's cells and tips from their models. Each create call fetches
 * its factory singleton, copies a template under the given parent, positions the copy by the board
 * layout and only then initializes it with its id or cell position and its colours. Placement is
 * shared by all view kinds, while the choice of template and initial values stays in the create
 * functions.
 */
#include "gameplay/views/ViewFactories.h"

#include "core/WarpTileModel.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BoardLayout.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/views/TileViewKinds.h"
#include "gameplay/views/TipView.h"

#include <stdexcept>

namespace {

// Returns a positioned but uninitialized view, so the caller still has to call Initialize. Size
// and shift are computed anew from the level on each call; views line up only if the level's
// content bounds stay the same between calls.
template <typename View>
View& Place(const Loom::Template& recipe, Loom::SceneObject& parent, Loomkit::Utils::Math::Point2D cell,
            const LevelModel& levelModel) {
    // Checked before instantiating, so a missing template leaves no half-built view under the
    // parent.
    if (!recipe.IsValid())
        throw std::logic_error("TileViewFactory: missing template " + recipe.GetName());
    View& view = Loom::Instantiate<View>(recipe, &parent);
    const auto [size, shift] = levelModel.FindRealContentSizeAndShift();
    // The position is local, so moving or scaling the parent carries the whole board along.
    view.GetTransform().SetLocalPosition(BoardLayout::CellCorner(cell, size, shift));
    return view;
}

} // namespace

TileView& TileViewFactory::CreateTileView(const TileModel& tile, Loom::SceneObject& parent,
                                          const LevelModel& levelModel) {
    TileViewFactory& factory = RequireInstance();
    const ColorConfig& scheme = ColorConfigProvider::GetColorConfig();
    const Loom::Color foreground = scheme.tileForegroundColor;
    switch (tile.tileType) {
    case TileType::Standard: {
        auto& view = Place<TileView>(factory.standardTileViewTemplate, parent, tile.position, levelModel);
        view.Initialize(tile.id, foreground);
        return view;
    }
    case TileType::Source:
    case TileType::Destination: {
        auto& view = Place<SpecialTileView>(factory.specialTileViewTemplate, parent, tile.position, levelModel);
        // With parameter1 3 and value 5, a destination is painted in path colour 3 and a source in
        // 5; a source with value 0 falls back to 3.
        const bool destination = tile.tileType == TileType::Destination;
        // A source shows the colour of the tip standing on it (its value, set before the board is
        // drawn). Only a source with no tip, a content fault, has value 0: it falls back to its
        // target colour, the tip's colour in authored levels (0, logged as such, in generated ones).
        view.Initialize(tile.id, scheme.PathColor(destination || tile.value == 0 ? tile.parameter1() : tile.value),
                        foreground, destination);
        return view;
    }
    case TileType::Multilayer: {
        auto& view = Place<MultilayerTileView>(factory.multilayerTileViewTemplate, parent, tile.position, levelModel);
        view.Initialize(tile.id, foreground);
        return view;
    }
    case TileType::ForcedColor: {
        auto& view = Place<ForcedColorTileView>(factory.forcedColorTileViewTemplate, parent, tile.position, levelModel);
        view.Initialize(tile.id, scheme.PathColor(tile.parameter1()), foreground);
        return view;
    }
    case TileType::Teleport: {
        auto& view = Place<TeleportTileView>(factory.teleportTileViewTemplate, parent, tile.position, levelModel);
        view.Initialize(tile.id, foreground);
        return view;
    }
    case TileType::Star: {
        auto& view = Place<StarTileView>(factory.starTileViewTemplate, parent, tile.position, levelModel);
        view.Initialize(tile.id, foreground, scheme.backgroundColor);
        return view;
    }
    case TileType::Warp: {
        auto& view = Place<WarpTileView>(factory.warpTileViewTemplate, parent, tile.position, levelModel);
        // A tile marked Warp that is not a WarpTileModel makes the cast null, and the view then
        // gets a zero direction instead of a crash.
        const auto* warp = dynamic_cast<const WarpTileModel*>(&tile);
        view.Initialize(tile.id, foreground,
                        warp != nullptr ? warp->warpDirection : Loomkit::Utils::Math::Point2D::zero);
        return view;
    }
    // Leaves the switch and reaches the throw, as does a value outside the enum. Empty cells are
    // drawn through CreateEmptyTileView.
    case TileType::Empty:
        break;
    }
    throw std::invalid_argument("TileViewFactory: no view for tile " + std::to_string(tile.id) + " of type " +
                                std::to_string(static_cast<int>(tile.tileType)));
}

EmptyTileView& TileViewFactory::CreateEmptyTileView(Loomkit::Utils::Math::Point2D position, Loom::SceneObject& parent,
                                                    const LevelModel& levelModel) {
    TileViewFactory& factory = RequireInstance();
    auto& view = Place<EmptyTileView>(factory.emptyTileViewTemplate, parent, position, levelModel);
    const ColorConfig& scheme = ColorConfigProvider::GetColorConfig();
    // The background colour comes first here, unlike the star view, which takes the foreground
    // first.
    view.Initialize(scheme.backgroundColor, scheme.tileForegroundColor, position);
    return view;
}

TipView& TipViewFactory::CreateTipView(const TipModel& tip, Loom::SceneObject& parent, const LevelModel& levelModel) {
    TipViewFactory& factory = RequireInstance();
    // Tested ahead of the same check in Place, whose message would blame TileViewFactory.
    if (!factory.tipViewTemplate.IsValid())
        throw std::logic_error("TipViewFactory: missing tip template");
    TipView& view = Place<TipView>(factory.tipViewTemplate, parent, tip.position, levelModel);
    // Uses the same PathColor lookup as the source tiles, so a tip and a source with equal
    // non-zero values match in colour.
    view.Initialize(tip.id, ColorConfigProvider::GetColorConfig().PathColor(tip.value));
    return view;
}
