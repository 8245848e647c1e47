/*
 * Fills the shared colour configuration from a theme document and applies it to views. ReadJson
 * maps named theme colours to four members; once a view has its `colors`, PostConstruct calls
 * Apply, which finds the component on the view's object and colours it.
 */
#include "framework/ui/UIColor.h"

#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/LoomToggle.h"
#include "framework/ui/Theme.h"

#include <optional>
#include <set>
#include <stdexcept>

namespace Loomkit::UI {

namespace {

// The result is empty for a value outside the enumerators, such as 7 cast to ColorType;
// GraphicColor then leaves its graphic as it is.
std::optional<Loom::Color> ThemeColor(const UIColorConfig& colors, ColorType type) {
    switch (type) {
    case ColorType::Normal:
        return colors.normalColor;
    case ColorType::Accent1:
        return colors.accentColor1;
    case ColorType::Accent2:
        return colors.accentColor2;
    case ColorType::Accent3:
        return colors.accentColor3;
    }
    return std::nullopt;
}

template <typename T> T& Require(const Loom::Component& view, const char* what) {
    if (T* found = view.GetComponent<T>())
        return *found;
    throw std::logic_error(std::string(what) + " on '" + view.GameObject().GetName() + "' needs a " +
                           (std::is_same_v<T, LoomToggle> ? "LoomToggle" : "graphic"));
}

} // namespace

void UIColorConfig::ReadJson(const Config::OrderedJson& json, const std::string& path) {
    // A misspelt member would change nothing without a word: each one not read is named.
    static const std::set<std::string, std::less<>> known = {
        "colors",       "text",         "radii",         "spacing",  "normalColor", "accentColor1",
        "accentColor2", "accentColor3", "isPlaceholder", "isRemote", "configID"};
    if (json.is_object())
        for (const auto& [key, unused] : json.items())
            if (!known.contains(key))
                Loom::Log::Warning("[Config] UIColorConfig " + Loom::JsonInput::Member(path, key) +
                                   ": unknown member, ignored");
    // Without "colors", the members keep their present values, white by default, unless the
    // document sets them directly.
    if (json.is_object() && json.contains("colors")) {
        const Theme theme = Theme::FromJson(json);
        const auto color = [&](const char* name) {
            // All four names are required once "colors" is present; a missing one throws here with
            // the path, before Theme::Color would raise its logic_error.
            if (!theme.HasColor(name))
                throw std::invalid_argument(path + ".colors: missing the colour \"" + std::string(name) + "\"");
            return theme.Color(name);
        };
        normalColor = color("text");
        accentColor1 = color("accent");
        accentColor2 = color("confirm");
        accentColor3 = color("info");
    }
    // Runs last so that members set directly in the document override those taken from "colors".
    JsonConfig::ReadJson(json, path);
}

// `colors` is dereferenced unchecked, so it must be set or injected before Apply runs.
void GraphicColor::Apply() {
    if (const auto color = ThemeColor(*colors, colorType))
        Require<Loom::Graphic>(*this, "GraphicColor").SetColor(*color);
}

void LoomToggleColor::Apply() {
    LoomToggle& toggle = Require<LoomToggle>(*this, "LoomToggleColor");
    // Must come before ShowState, which would otherwise show the toggle with its former active
    // colour.
    toggle.activeColor = colors->accentColor2;
    // The theme is part of how the toggle first looks, so it shows at once rather than animating in.
    toggle.ShowState();
}

} // namespace Loomkit::UI
