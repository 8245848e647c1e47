#pragma once

#include "core/LevelModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "framework/runtime/Singleton.h"

class TileView;
class TipView;
class EmptyTileView;

// Copies the cell views, one template per view kind, and places them by the board layout.
class TileViewFactory : public Loomkit::Runtime::Singleton<TileViewFactory> {
public:
    Loom::Template standardTileViewTemplate;
    Loom::Template specialTileViewTemplate;
    Loom::Template teleportTileViewTemplate;
    Loom::Template starTileViewTemplate;
    Loom::Template multilayerTileViewTemplate;
    Loom::Template forcedColorTileViewTemplate;
    Loom::Template emptyTileViewTemplate;
    Loom::Template warpTileViewTemplate;

    // Throws std::invalid_argument for a cell kind without a view, std::logic_error without a factory.
    static TileView& CreateTileView(const TileModel& tileModel, Loom::SceneObject& parent,
                                    const LevelModel& levelModel);
    static EmptyTileView& CreateEmptyTileView(Loomkit::Utils::Math::Point2D position, Loom::SceneObject& parent,
                                              const LevelModel& levelModel);
};

// Copies the tip view for each tip.
class TipViewFactory : public Loomkit::Runtime::Singleton<TipViewFactory> {
public:
    Loom::Template tipViewTemplate;
    explicit TipViewFactory(Loom::Template tipViewTemplate) : tipViewTemplate(std::move(tipViewTemplate)) {}

    static TipView& CreateTipView(const TipModel& tipModel, Loom::SceneObject& parent, const LevelModel& levelModel);
};
