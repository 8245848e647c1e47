/*
 * Repaints a single editor cell from its type and parameter1. ConfigureTilePictures first hides
 * all three layers through Hide, then switches on the type and turns on the layers it needs
 * through Show. Pictures and colours come from the shared provider instance, so a cell configured
 * while there is none ends up blank.
 */
#include "gameplay/editor/LevelEditorGraphicsProvider.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/editor/EditorTile.h"

namespace {

void Show(Loom::SpriteRenderer* renderer, Loom::Transform* transform, Loom::Shape picture, Loom::Color color,
          float scale = 1.0f) {
    if (renderer == nullptr)
        return;
    renderer->SetShape(picture);
    renderer->SetColor(color);
    renderer->SetEnabled(true);
    if (transform != nullptr)
        transform->SetLocalScale(scale);
}

void Hide(Loom::SpriteRenderer* renderer, Loom::Transform* transform) {
    if (renderer != nullptr)
        renderer->SetEnabled(false);
    if (transform != nullptr)
        transform->SetLocalScale(1.0f);
}

} // namespace

// colorConfig is a copy, so the colour scheme must be in place before this object is made;
// painting reads the copy and not the current scheme.
LevelEditorGraphicsProvider::LevelEditorGraphicsProvider() : colorConfig(ColorConfigProvider::GetColorConfig()) {}

void LevelEditorGraphicsProvider::ConfigureTilePictures(EditorTile& tile) {
    // The cell may have been painted before as another type, and the switch below only turns
    // layers on, so without this step a layer of the old type would stay visible.
    Hide(tile.backgroundRenderer, tile.backgroundTransform);
    Hide(tile.foregroundRenderer, tile.foregroindTransform);
    Hide(tile.tipRenderer, tile.tipTransform);
    LevelEditorGraphicsProvider* provider = Instance();
    if (provider == nullptr)
        return;
    const ColorConfig& scheme = provider->colorConfig;
    const Loom::Color foreground = scheme.tileForegroundColor;
    const auto colorOf = [&scheme](std::int32_t value) { return scheme.PathColor(value); };
    switch (tile.type) {
    case TileType::Empty:
        // Layers are created 0.9 wide, so scale 0.25 leaves a faint mark about 0.23 wide.
        Show(tile.backgroundRenderer, tile.backgroundTransform, provider->tilePicture, {1.0f, 1.0f, 1.0f, 0.1f}, 0.25f);
        break;
    case TileType::Standard:
        Show(tile.backgroundRenderer, tile.backgroundTransform, provider->outlinePicture, foreground);
        break;
    case TileType::Source:
        // Source and Destination share the filled square in the path's colour; the extra ring at
        // scale 1.5, drawn on the tip layer, sets a source apart.
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->tilePicture, colorOf(tile.parameter1), 1.0f);
        Show(tile.tipRenderer, tile.tipTransform, provider->outlinePicture, colorOf(tile.parameter1), 1.5f);
        break;
    case TileType::Destination:
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->tilePicture, colorOf(tile.parameter1));
        break;
    case TileType::Multilayer:
        Show(tile.backgroundRenderer, tile.backgroundTransform, provider->outlinePicture, foreground);
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->tilePicture, foreground, 0.45f);
        break;
    case TileType::ForcedColor:
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->forcedColorPicture, colorOf(tile.parameter1));
        break;
    case TileType::Teleport:
        Show(tile.backgroundRenderer, tile.backgroundTransform, provider->outlinePicture, foreground);
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->outlinePicture, foreground, 0.65f);
        Show(tile.tipRenderer, tile.tipTransform, provider->outlinePicture, foreground, 0.3f);
        break;
    case TileType::Star:
        Show(tile.foregroundRenderer, tile.foregroindTransform, provider->starPicture, foreground);
        break;
    case TileType::Warp:
        break;
    }
}
