#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Loom {

class SceneObject;

// Extra fields a widget adds to its entry in an interface dump ("isOn": true for a toggle, ...).
// Values are JSON text; use the helpers.
class UiDumpFields {
public:
    void Add(std::string key, bool value);
    void Add(std::string key, double value);
    void Add(std::string key, std::string_view value);
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries; }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

// A component that adds its own state to the dump of its element.
class IUiDumpState {
public:
    virtual ~IUiDumpState() = default;
    virtual void DumpState(UiDumpFields& fields) const = 0;
    // False when the widget refuses input now (a disabled button); the dump's "interactable" is
    // false when this or a group around the element says so.
    virtual bool IsInteractableNow() const { return true; }
};

// A component that adds a top-level section to the dump, for what the interface tree does not hold
// (the board's cells, drawn by a camera): "key": value, where the value is JSON text.
class IUiDumpSection {
public:
    virtual ~IUiDumpSection() = default;
    virtual std::string DumpSectionKey() const = 0;
    virtual std::string DumpSection() const = 0;
};

// A view into the visible interface for tests and tools: every canvas's elements that show on the
// screen (active, not faded out by a group, and not wholly outside the screen or their masks).
class UiInspector {
public:
    // The visible part (screen pixels) of the topmost visible element whose name, whole name path,
    // or trailing part of its name path (after a '/') is `name`; nullopt when none is visible.
    static std::optional<Rect> FindVisible(std::string_view name);

    // The visible interface tree as JSON: per canvas its elements, each with "name", "path",
    // "rect" [x, y, width, height] in screen pixels, "interactable", "text" for texts and the
    // fields widgets add; an element is listed when it or something below it is visible. Then the
    // sections of the active components that add one (IUiDumpSection), in the order they were made.
    static std::string DumpJson(int frame);

    // JSON string literal of UTF-8 text.
    static std::string Quote(std::string_view text);
};

} // namespace Loom
