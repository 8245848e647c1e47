#pragma once

#include "engine/base/Color.h"
#include "engine/base/JsonInput.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Loomkit::UI {

// How a text of one role is set: its font and size, its alignment, whether it wraps, and how far
// it may shrink to fit its box (a scale of its size, or a size of its own).
struct TextStyle {
    Loom::UiFont font = Loom::UiFont::Body;
    float size = 30.0f;
    Loom::Text::HAlign align = Loom::Text::HAlign::Center;
    bool wrap = true;
    float shrinkTo = 0.5f;
    std::optional<float> minSize;
    // Off: the text keeps its size whatever its box (a line that does not fit is cut).
    bool fit = true;

    float MinSize() const { return minSize ? *minSize : size * shrinkTo; }
};

// The interface's look in one place (content/config/UIColorConfig.json): named colours, text
// styles by role, corner radii and spacing. Screens ask for a role by name ("panel", "title");
// a name the theme does not hold is a fault in the screen and throws std::logic_error naming it.
//
// The file's sections, each an object of names:
//   "colors":  "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1, or
//              {"color": <a colour or another colour's name>, "alpha": 0..1}
//   "text":    {"font": "Body"|"BodyBold"|"Display"|"DisplayBold", "size": N, "align":
//              "left"|"center"|"right"|"start", "wrap": bool, "shrinkTo": 0..1, "minSize": N,
//              "fit": bool (whether it shrinks to fit at all)}
//   "radii", "spacing": numbers in canvas units.
class Theme {
public:
    // The theme of a document. A value it cannot use throws std::invalid_argument
    // "<source>: <JSON path>: <problem>" (without the source when it is empty).
    static Theme FromJson(const Loom::JsonInput::Json& document, const std::string& source = "");
    // The theme of a file; a file or value it cannot use throws Config::ContentError naming both.
    static Theme FromFile(const std::filesystem::path& file);

    // The theme of the content folder, read once for that folder (a bad file throws as FromFile).
    // While a Scope is alive it is the scope's theme instead.
    static const Theme& Current();
    // The theme file of a content folder.
    static std::filesystem::path FileIn(const std::filesystem::path& contentFolder);

    // Makes `theme` the current one until the scope ends (tests, tools); scopes nest.
    class Scope {
    public:
        explicit Scope(Theme theme);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<Theme> theme;
        const Theme* previous;
    };

    Loom::Color Color(std::string_view name) const;
    const TextStyle& Style(std::string_view role) const;
    float Radius(std::string_view name) const;
    float Spacing(std::string_view name) const;

    bool HasColor(std::string_view name) const { return colors.contains(std::string(name)); }
    const std::map<std::string, Loom::Color, std::less<>>& Colors() const { return colors; }

private:
    std::map<std::string, Loom::Color, std::less<>> colors;
    std::map<std::string, TextStyle, std::less<>> texts;
    std::map<std::string, float, std::less<>> radii;
    std::map<std::string, float, std::less<>> spacing;
};

} // namespace Loomkit::UI
