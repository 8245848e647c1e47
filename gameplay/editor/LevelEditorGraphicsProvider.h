#pragma once

#include "engine/render/ShapeTextures.h"
#include "framework/runtime/Singleton.h"
#include "gameplay/ColorConfig.h"

class EditorTile;

// Paints the editor's cells: each kind is a few of four pictures on the cell's three layers, in the
// colours of the board's colour scheme.
class LevelEditorGraphicsProvider : public Loomkit::Runtime::Singleton<LevelEditorGraphicsProvider> {
public:
    Loom::Shape tilePicture = Loom::Shape::RoundedSquare;
    Loom::Shape starPicture = Loom::Shape::Star;
    Loom::Shape outlinePicture = Loom::Shape::Ring;
    Loom::Shape forcedColorPicture = Loom::Shape::Disc;
    ColorConfig colorConfig;

    LevelEditorGraphicsProvider();

    // Clears the cell's three layers (no picture, scale 1), then paints the layers its kind uses.
    static void ConfigureTilePictures(EditorTile& tile);
};
