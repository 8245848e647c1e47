#pragma once

#include "engine/scene/Template.h"

#include <string>
#include <vector>

// The board's prefabs, drawn with the engine's anti-aliased shapes: rounded cells, round tips,
// soft strips, a star, portal rings, a two-layer cross, the hint arrow and outline.
struct GameplayTemplates {
    static Loom::Template StandardTile();
    static Loom::Template SpecialTile();
    static Loom::Template TeleportTile();
    static Loom::Template StarTile();
    static Loom::Template MultilayerTile();
    static Loom::Template ForcedColorTile();
    static Loom::Template EmptyTile();
    static Loom::Template WarpTile();
    static Loom::Template Tip();
    static Loom::Template Connection();
    static Loom::Template Hint();
    static Loom::Template Board();
    // Ambient particles behind the board, by the names the colour schemes use: "drift", "sparkle",
    // "bubbles", "embers".
    static Loom::Template Ambient(const std::string& name);
    static std::vector<std::string> AmbientNames() { return {"drift", "sparkle", "bubbles", "embers"}; }
};
