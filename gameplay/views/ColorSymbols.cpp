/*
 * Puts a letter on a dark disc over coloured cells and switches all of them together with
 * LoomApi::colorSymbols. Add creates the objects and records them in marks; Update compares the
 * setting with shown each frame and calls Show only when they differ.
 */
#include "gameplay/views/ColorSymbols.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/api/LoomApi.h"
#include "gameplay/views/TileView.h"

namespace {
// Above the tip (10) and the strips, below the hint (20).
constexpr int SYMBOL_ORDER = 14;
} // namespace

std::string ColorSymbols::Letter(std::int32_t colorValue) {
    // 1 gives "A", 26 gives "Z" and 27 gives "27".
    if (colorValue >= 1 && colorValue <= 26)
        return std::string(1, static_cast<char>('A' + colorValue - 1));
    return std::to_string(colorValue);
}

void ColorSymbols::Add(TileView& tile, std::int32_t colorValue) {
    if (colorValue <= 0 || tile.allGraphicsTransform == nullptr)
        return;
    // Hung under the tile's graphics, so the symbol follows their movement and scale.
    Loom::SceneObject& mark = Loom::SceneObject::Create("Symbol", &tile.allGraphicsTransform->GameObject());
    auto& disc = Loom::SceneObject::Create("Disc", &mark)
                     .AddComponent<Loom::SpriteRenderer>(Loom::Shape::Disc, Loom::Vector2{0.34f, 0.34f},
                                                         Loom::Color(0.0f, 0.0f, 0.0f, 0.6f));
    disc.sortingOrder = SYMBOL_ORDER;
    const std::string letter = Letter(colorValue);
    auto& text = Loom::SceneObject::Create("Letter", &mark)
                     .AddComponent<Loom::TextRenderer>(letter, 0.26f, Loom::Color::White());
    // One above the disc, which would otherwise compete with the letter for the same order.
    text.sortingOrder = SYMBOL_ORDER + 1;
    // The setting as it is when the board is built; Update follows later changes.
    shown = Loomkit::Api::LoomApi::colorSymbols;
    // Earlier marks must follow here: shown has just been overwritten, so Update would no longer
    // see a difference to act on.
    for (const Mark& earlier : marks)
        earlier.object->SetActive(shown);
    mark.SetActive(shown);
    marks.push_back({tile.id, letter, &mark});
}

void ColorSymbols::Update() {
    if (Loomkit::Api::LoomApi::colorSymbols != shown)
        Show(Loomkit::Api::LoomApi::colorSymbols);
}

void ColorSymbols::Show(bool show) {
    shown = show;
    for (const Mark& mark : marks)
        mark.object->SetActive(show);
}
