/*
 * Turns a theme document into tables of colours, text styles, radii and spacing, and decides which
 * theme is current. FromJson checks values as it copies them and reports a bad one through Fail
 * with its JSON path; FromFile adds the file's name and turns such errors into ContentError.
 * Current prefers the theme of the innermost live Scope, otherwise it loads the content folder's
 * file and keeps it. The accessors share Find, where an unknown name is a logic_error, distinct
 * from the invalid_argument for bad data.
 */
#include "framework/ui/Theme.h"

#include "engine/store/DataFolder.h"
#include "framework/config/ConfigModel.h"

#include <stdexcept>

namespace Loomkit::UI {

using Loom::JsonInput;
using Json = JsonInput::Json;

namespace {

// A theme file is a few kilobytes.
constexpr std::uintmax_t MAX_THEME_BYTES = 256u << 10;
// Colours may name colours that name colours; a longer chain is a loop.
constexpr int MAX_COLOR_CHAIN = 8;

// Being [[noreturn]], it can end functions such as FontNamed and ColorReader::Read, which have no
// return on their failing path.
[[noreturn]] void Fail(const std::string& source, const std::string& path, const std::string& problem) {
    throw std::invalid_argument((source.empty() ? "" : source + ": ") + path + ": " + problem);
}

float Number(const Json& value, const std::string& source, const std::string& path, float min, float max) {
    if (!value.is_number())
        Fail(source, path, "expected a number, found " + JsonInput::Describe(value));
    const double number = value.get<double>();
    // Both bounds are included, and the negated form also rejects NaN, for which each comparison
    // is false. The check is made on the double, before narrowing to float.
    if (!(number >= min && number <= max))
        Fail(source, path,
             "expected a number from " + JsonInput::Quote(min) + " to " + JsonInput::Quote(max) + ", found " +
                 JsonInput::Quote(value));
    return static_cast<float>(number);
}

// A missing section is allowed and gives null, so its table stays empty; one that is present must
// be an object. The pointer leads into `document` and lasts no longer than it.
const Json* Section(const Json& document, const char* name, const std::string& source) {
    const auto found = document.find(name);
    if (found == document.end())
        return nullptr;
    if (!found->is_object())
        Fail(source, JsonInput::Member("$", name), "expected an object, found " + JsonInput::Describe(*found));
    return &*found;
}

// Resolves colours by name, following references depth first and keeping each result, so a colour
// used by several others is read once. It holds references only: the section and the source must
// outlive it.
class ColorReader {
public:
    ColorReader(const Json& section, const std::string& source) : section(section), source(source) {}

    Loom::Color Resolve(const std::string& name, int depth = 0) {
        if (const auto done = resolved.find(name); done != resolved.end())
            return done->second;
        const std::string path = JsonInput::Member("$.colors", name);
        // A name enters `resolved` only after its value is read, so a loop is never found there.
        // With a naming b and b naming a, depth climbs 0, 1, 2 and so on until 9 exceeds the limit
        // of 8 and throws, instead of recursing without end.
        if (depth > MAX_COLOR_CHAIN)
            Fail(source, path, "colours name each other in a loop");
        // `at` finds the name because callers pass either a key of this section or a text that
        // `contains` has just confirmed.
        const Loom::Color color = Read(section.at(name), path, depth);
        resolved.emplace(name, color);
        return color;
    }

private:
    Loom::Color Read(const Json& value, const std::string& path, int depth) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            // The leading '#' is required: a text without it is looked up as a colour name, even
            // if FromHex could read it.
            if (const auto hex = Loom::Color::FromHex(text); hex && !text.empty() && text.front() == '#')
                return *hex;
            if (section.contains(text))
                return Resolve(text, depth + 1);
            Fail(source, path,
                 "expected \"#RRGGBB\", \"#RRGGBBAA\" or the name of a colour, found " + JsonInput::Describe(value));
        }
        if (value.is_array()) {
            if (value.size() != 3 && value.size() != 4)
                Fail(source, path, "expected [r, g, b] or [r, g, b, a], found " + JsonInput::Describe(value));
            // Alpha starts at 1, so [1, 0.5, 0] comes out opaque while a fourth element replaces
            // it.
            float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (std::size_t i = 0; i < value.size(); ++i)
                channels[i] = Number(value[i], source, JsonInput::Element(path, i), 0.0f, 1.0f);
            return Loom::Color(channels[0], channels[1], channels[2], channels[3]);
        }
        if (value.is_object()) {
            const auto base = value.find("color");
            if (base == value.end())
                Fail(source, path, "expected a member \"color\"");
            // The base may be any form Read accepts, even another object. Depth is passed on
            // unchanged because only following a name counts as a step; nesting is already bounded
            // by the document.
            Loom::Color color = Read(*base, JsonInput::Member(path, "color"), depth);
            if (const auto alpha = value.find("alpha"); alpha != value.end())
                color = color.WithAlpha(Number(*alpha, source, JsonInput::Member(path, "alpha"), 0.0f, 1.0f));
            // Catches a misspelt "alpha", which would otherwise leave the base colour's own alpha
            // in place unnoticed.
            for (const auto& [key, unused] : value.items())
                if (key != "color" && key != "alpha")
                    Fail(source, JsonInput::Member(path, key), "unknown member (expected \"color\" or \"alpha\")");
            return color;
        }
        Fail(source, path, "expected a colour, found " + JsonInput::Describe(value));
    }

    const Json& section;
    const std::string& source;
    std::map<std::string, Loom::Color> resolved;
};

// Names match exactly, including case; a value that is no string and an unknown name end in the
// same error.
Loom::UiFont FontNamed(const Json& value, const std::string& source, const std::string& path) {
    static const std::pair<const char*, Loom::UiFont> fonts[] = {{"Body", Loom::UiFont::Body},
                                                                 {"BodyBold", Loom::UiFont::BodyBold},
                                                                 {"Display", Loom::UiFont::Display},
                                                                 {"DisplayBold", Loom::UiFont::DisplayBold}};
    if (value.is_string())
        for (const auto& [name, font] : fonts)
            if (value.get<std::string>() == name)
                return font;
    Fail(source, path,
         "expected \"Body\", \"BodyBold\", \"Display\" or \"DisplayBold\", found " + JsonInput::Describe(value));
}

Loom::Text::HAlign AlignNamed(const Json& value, const std::string& source, const std::string& path) {
    static const std::pair<const char*, Loom::Text::HAlign> aligns[] = {{"left", Loom::Text::HAlign::Left},
                                                                        {"center", Loom::Text::HAlign::Center},
                                                                        {"right", Loom::Text::HAlign::Right},
                                                                        {"start", Loom::Text::HAlign::Start}};
    if (value.is_string())
        for (const auto& [name, align] : aligns)
            if (value.get<std::string>() == name)
                return align;
    Fail(source, path, "expected \"left\", \"center\", \"right\" or \"start\", found " + JsonInput::Describe(value));
}

// Members left out keep the defaults of TextStyle, apart from "size". With size 40 and shrinkTo
// 0.5, MinSize gives 20; a "minSize" of 24 would take precedence over that.
TextStyle ReadStyle(const Json& value, const std::string& source, const std::string& path) {
    if (!value.is_object())
        Fail(source, path, "expected an object, found " + JsonInput::Describe(value));
    TextStyle style;
    bool sized = false;
    for (const auto& [key, member] : value.items()) {
        const std::string at = JsonInput::Member(path, key);
        if (key == "font") {
            style.font = FontNamed(member, source, at);
        } else if (key == "size") {
            style.size = Number(member, source, at, 1.0f, 1000.0f);
            sized = true;
        } else if (key == "align") {
            style.align = AlignNamed(member, source, at);
        } else if (key == "wrap" || key == "fit") {
            if (!member.is_boolean())
                Fail(source, at, "expected a boolean, found " + JsonInput::Describe(member));
            (key == "wrap" ? style.wrap : style.fit) = member.get<bool>();
        } else if (key == "shrinkTo") {
            style.shrinkTo = Number(member, source, at, 0.0f, 1.0f);
        } else if (key == "minSize") {
            style.minSize = Number(member, source, at, 1.0f, 1000.0f);
        } else {
            Fail(source, at, "unknown member (expected font, size, align, wrap, fit, shrinkTo or minSize)");
        }
    }
    // Without this check, a style with no size would quietly take TextStyle's default of 30.
    if (!sized)
        Fail(source, JsonInput::Member(path, "size"), "missing required member");
    return style;
}

template <typename T>
const T& Find(const std::map<std::string, T, std::less<>>& map, std::string_view name, const char* what) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    const auto found = map.find(name);
    if (found == map.end())
        throw std::logic_error(std::string("the theme has no ") + what + " '" + std::string(name) + "'");
    return found->second;
}

// Null while no Scope is alive. The Scope owns the theme; this only points at it.
const Theme* scopedTheme = nullptr;

} // namespace

Theme Theme::FromJson(const Json& document, const std::string& source) {
    if (!document.is_object())
        Fail(source, "$", "expected an object, found " + JsonInput::Describe(document));
    Theme theme;
    if (const Json* section = Section(document, "colors", source)) {
        ColorReader reader(*section, source);
        // One reader serves the whole section, so names already resolved as the base of another
        // colour come from its cache.
        for (const auto& [name, unused] : section->items())
            theme.colors.emplace(name, reader.Resolve(name));
    }
    if (const Json* section = Section(document, "text", source))
        for (const auto& [name, value] : section->items())
            theme.texts.emplace(name, ReadStyle(value, source, JsonInput::Member("$.text", name)));
    // Both sections are plain number tables, so one loop fills them through pointers to the maps.
    // A bad entry is reported as, for example, $.radii.panel.
    for (auto [sectionName, target] : {std::pair{"radii", &theme.radii}, std::pair{"spacing", &theme.spacing}})
        if (const Json* section = Section(document, sectionName, source))
            for (const auto& [name, value] : section->items())
                target->emplace(name,
                                Number(value, source, JsonInput::Member(JsonInput::Member("$", sectionName), name),
                                       0.0f, 10000.0f));
    return theme;
}

Theme Theme::FromFile(const std::filesystem::path& file) {
    // Said as the configuration loader says it, whichever of the two reads the folder first.
    if (!std::filesystem::is_directory(file.parent_path()))
        throw Config::ContentError(file.parent_path().string() + ": configuration folder not found");
    try {
        // The file name is passed as the source, so a bad value's message names both the file and
        // the JSON path.
        return FromJson(JsonInput::ReadFile(file, MAX_THEME_BYTES), file.string());
    } catch (const Loom::JsonInputError& error) {
        throw Config::ContentError(error.what());
    } catch (const std::invalid_argument& error) {
        throw Config::ContentError(error.what());
    }
}

std::filesystem::path Theme::FileIn(const std::filesystem::path& contentFolder) {
    return contentFolder / "config" / "UIColorConfig.json";
}

// A reference taken while a Scope is alive dies with that Scope, so callers should not keep it
// beyond.
const Theme& Theme::Current() {
    if (scopedTheme)
        return *scopedTheme;
    // Read once per content folder: a run has one, the tests switch between a few.
    static std::map<std::filesystem::path, Theme> loaded;
    const std::filesystem::path& folder = Loom::RunFolders::Content();
    if (const auto found = loaded.find(folder); found != loaded.end())
        return found->second;
    // FromFile runs before the insertion, so a file that throws leaves no entry and the next call
    // tries again. A loaded entry is never dropped, so later edits to the file go unseen; std::map
    // keeps earlier references valid as folders are added.
    return loaded.emplace(folder, FromFile(FileIn(folder))).first->second;
}

// `previous` takes the old pointer before the body replaces it, which is what lets scopes nest.
// The theme lives on the heap, at an address of its own.
Theme::Scope::Scope(Theme value) : theme(std::make_unique<Theme>(std::move(value))), previous(scopedTheme) {
    scopedTheme = theme.get();
}

// Scopes must end in the reverse order of their creation, or this would bring back a pointer to a
// theme already destroyed.
Theme::Scope::~Scope() {
    scopedTheme = previous;
}

Loom::Color Theme::Color(std::string_view name) const {
    return Find(colors, name, "colour");
}
// The reference points into this theme's map and is valid only as long as the theme.
const TextStyle& Theme::Style(std::string_view role) const {
    return Find(texts, role, "text style");
}
float Theme::Radius(std::string_view name) const {
    return Find(radii, name, "radius");
}
float Theme::Spacing(std::string_view name) const {
    return Find(spacing, name, "spacing");
}

} // namespace Loomkit::UI
