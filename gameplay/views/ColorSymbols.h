#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Loom {
class SceneObject;
}
class TileView;

// Colour symbols: a small letter on every source and destination (A for the first colour, B for the
// second…), white on a dark disc that reads over every path colour and above the tip standing on a
// source, so that players who cannot tell two path colours apart can tell which ends belong
// together. Shown while the player's setting (LoomApi::colorSymbols) is on, following it when it
// changes during a level.
class ColorSymbols : public Loom::Component {
public:
    // The letter of a colour value (1 is "A"); values past the alphabet count on in digits.
    static std::string Letter(std::int32_t colorValue);

    // Adds the symbol of `colorValue` to a source or destination cell's view.
    void Add(TileView& tile, std::int32_t colorValue);
    // The symbols added, by cell id (for the board's interface dump).
    struct Mark {
        std::int32_t tileID;
        std::string letter;
        Loom::SceneObject* object;
    };
    const std::vector<Mark>& Marks() const { return marks; }
    bool Shown() const { return shown; }

protected:
    void Update() override;

private:
    void Show(bool show);
    std::vector<Mark> marks;
    bool shown = false;
};
