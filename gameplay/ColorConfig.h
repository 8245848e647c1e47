#pragma once

#include "engine/base/Color.h"
#include "gameplay/ContentFile.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// One colour scheme of the board (a skin).
class ColorConfig {
public:
    // Matched against the current skin.
    std::string name;
    // Path colours: colour value v (1, 2, ...) is drawn with entry v - 1.
    std::vector<Loom::Color> tileDedicatedColors;
    // Empty cells, outlines and effect rings.
    Loom::Color tileForegroundColor = Loom::Color::White();
    // Drawn behind the board (and under the picture, when there is one).
    Loom::Color backgroundColor = Loom::Color::Black();
    // Content path of the background picture; empty for none.
    std::string backgroundPicture;
    // Names of the ambient particle effects started with the background.
    std::vector<std::string> particles;

    // Drawn for a colour value the scheme has no entry for, so that broken content shows.
    static constexpr Loom::Color FALLBACK_COLOR{1.0f, 0.0f, 1.0f, 1.0f};

    // The path colour of a colour value. A value outside 1 .. the number of path colours is a
    // content error: it is logged and the fallback colour is returned.
    Loom::Color PathColor(std::int32_t value) const;
};

// Every colour scheme of the game, in authored order.
class ColorConfigContainer {
public:
    std::vector<ColorConfig> colorConfigs;

    // The index of the first scheme with this name, or -1.
    std::int32_t IndexOf(std::string_view name) const;

    // The shipped file is a few KiB.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;

    // Throws ContentError "<sourceName>: <field path>: <problem>".
    static ColorConfigContainer FromJson(const nlohmann::ordered_json& json, const std::string& sourceName);
    static ColorConfigContainer ReadFile(const std::filesystem::path& path);
};
