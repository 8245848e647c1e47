/*
 * Works out what the interface shows on the screen, either as a rectangle looked up by name or as
 * a JSON dump of the tree. Both take the active canvases in drawing order and compute an opacity
 * and a visible rectangle per element, in arrays parallel to the canvas's element list. The lookup
 * searches those arrays from the top down, while the dump walks them as a tree. The passes rely on
 * the list's order: parents come before their children, and a subtree is one contiguous run.
 */
#include "engine/ui/UiInspector.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Loom {
namespace {

// Canvases in drawing order (the last is on top).
std::vector<Canvas*> DrawnCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::All())
        if (canvas->IsActiveAndEnabled())
            canvases.push_back(canvas);
    // std::sort is not stable, so the creation index settles equal sorting orders. Orders 0, 5, 0
    // made in that sequence come out as first, third, second.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->CreationIndex() < b->CreationIndex();
    });
    return canvases;
}

// Both arrays are indexed like the canvas's Elements(), so they hold only as long as that list is
// unchanged.
struct Visibility {
    std::vector<float> alpha;
    std::vector<std::optional<Rect>> visible; // the part on the screen, when any
};

Visibility Compute(Canvas& canvas) {
    const auto& elements = canvas.Elements();
    Visibility v;
    v.alpha.resize(elements.size());
    v.visible.resize(elements.size());
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Canvas::Element& e = elements[i];
        // The parent's opacity is final here because parents precede children. With another order
        // this would read the 0 that resize put there and hide the child.
        float alpha = e.parent >= 0 ? v.alpha[static_cast<std::size_t>(e.parent)] : 1.0f;
        // Under a parent at 0.5, a group with alpha 0.5 gives 0.25, or 0.5 when it ignores parent
        // groups. A disabled group passes the inherited opacity on unchanged.
        if (e.group != nullptr && e.group->IsEnabled())
            alpha = (e.group->ignoreParentGroups ? 1.0f : alpha) * e.group->alpha;
        v.alpha[i] = alpha;
        Rect r = Canvas::ScreenRectOf(e).Intersection(screen);
        if (e.clip)
            r = r.Intersection(*e.clip);
        // Only group opacity and the rectangle count, so an element that draws nothing itself can
        // be visible. The parent's rectangle plays no part: a child reaching outside it is judged
        // on its own.
        if (alpha > 0.0f && r.width > 0.0f && r.height > 0.0f)
            v.visible[i] = r;
    }
    return v;
}

bool Matches(const SceneObject& object, std::string_view name) {
    if (object.GetName() == name)
        return true;
    const std::string path = UiNamePath(object);
    // "Panel/Button" matches "Root/Panel/Button" because a '/' stands before it; "utton" does not,
    // as a 'B' does. The size test comes first so that the index cannot wrap below zero.
    return path == name ||
           (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

std::string Number(double value) {
    // JSON has no notation for infinity or NaN, and printing one would make the whole dump
    // unreadable to a parser.
    if (!std::isfinite(value))
        return "0";
    char buffer[32];
    // Six significant digits: 1234567 is written as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

} // namespace

void UiDumpFields::Add(std::string key, bool value) {
    entries.emplace_back(std::move(key), value ? "true" : "false");
}

void UiDumpFields::Add(std::string key, double value) {
    entries.emplace_back(std::move(key), Number(value));
}

void UiDumpFields::Add(std::string key, std::string_view value) {
    // Quoted on the way in, because DumpJson appends the stored values as they are.
    entries.emplace_back(std::move(key), UiInspector::Quote(value));
}

std::string UiInspector::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<Rect> UiInspector::FindVisible(std::string_view name) {
    const std::vector<Canvas*> canvases = DrawnCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto& elements = (*canvas)->Elements();
        const Visibility v = Compute(**canvas);
        // Backwards, so the last match in the canvas wins. The test in the condition lets the
        // unsigned index stop after element 0. What other elements cover is not considered.
        for (std::size_t i = elements.size(); i-- > 0;)
            if (v.visible[i] && Matches(elements[i].rect->GameObject(), name))
                return v.visible[i];
    }
    return std::nullopt;
}

std::string UiInspector::DumpJson(int frame) {
    std::string out = "{\n  \"frame\": " + std::to_string(frame) +
                      ",\n  \"screen\": {\"width\": " + std::to_string(Screen::Width()) +
                      ", \"height\": " + std::to_string(Screen::Height()) + "},\n  \"canvases\": [";
    bool firstCanvas = true;
    for (Canvas* canvas : DrawnCanvases()) {
        const auto& elements = canvas->Elements();
        const Visibility v = Compute(*canvas);
        // Listed: visible, or with something visible below.
        std::vector<bool> listed(elements.size(), false);
        // Going backwards, an element has its final mark before it passes it to its parent, so one
        // pass reaches the root. With parents -1, 0, 1 and only element 2 visible, 2 marks 1 and 1
        // marks 0.
        for (std::size_t i = elements.size(); i-- > 0;) {
            if (v.visible[i])
                listed[i] = true;
            if (listed[i] && elements[i].parent >= 0)
                listed[static_cast<std::size_t>(elements[i].parent)] = true;
        }
        std::string body;
        // Writes element i and its listed descendants.
        const auto write = [&](auto& self, std::size_t i, int depth) -> void {
            const Canvas::Element& e = elements[i];
            const SceneObject& object = e.rect->GameObject();
            const std::string indent(static_cast<std::size_t>(depth) * 2 + 4, ' ');
            const Rect r = Canvas::ScreenRectOf(e);
            bool interactable = CanvasGroup::IsInteractable(object) && CanvasGroup::BlocksPointer(object);
            UiDumpFields fields;
            // A disabled component adds neither fields nor a refusal. Among the enabled ones a
            // single refusal is enough to make the element not interactable.
            for (const auto& component : object.Components())
                if (component->IsActiveAndEnabled())
                    if (const auto* state = dynamic_cast<const IUiDumpState*>(component.get())) {
                        state->DumpState(fields);
                        interactable = interactable && state->IsInteractableNow();
                    }
            body += indent + "{\"name\": " + Quote(object.GetName()) + ", \"path\": " + Quote(UiNamePath(object)) +
                    ", \"rect\": [" + Number(r.x) + ", " + Number(r.y) + ", " + Number(r.width) + ", " +
                    Number(r.height) + "], \"visible\": " + (v.visible[i] ? "true" : "false") +
                    ", \"interactable\": " + (interactable ? "true" : "false");
            if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
                body += ", \"text\": " + Quote(text->Shown());
                // Only a text that had to be cut says so, so every other dump stays as it was.
                if (text->IsTruncated())
                    body += ", \"cut\": true";
            }
            // Values are JSON text already; quoting them again would turn true into a string.
            for (const auto& [key, value] : fields.Entries())
                body += ", " + Quote(key) + ": " + value;
            std::vector<std::size_t> children;
            // Hops from child to child by skipping whole subtrees: if element 1 ends at 3, the
            // next child is 3, and 2 is left to the call for 1.
            for (std::size_t j = i + 1; j < e.subtreeEnd; j = elements[j].subtreeEnd)
                if (listed[j])
                    children.push_back(j);
            // Children are collected before anything is written, so a leaf gets no "children" key
            // and the last child gets no comma.
            if (children.empty()) {
                body += "}";
                return;
            }
            body += ", \"children\": [\n";
            for (std::size_t k = 0; k < children.size(); ++k) {
                self(self, children[k], depth + 1);
                body += k + 1 < children.size() ? ",\n" : "\n";
            }
            body += indent + "]}";
        };
        // Marks travel up to the root, so an unmarked element 0 means the canvas has nothing to
        // list.
        if (elements.empty() || !listed[0])
            continue;
        write(write, 0, 0);
        // The separator depends on canvases written, not visited, so a skipped one leaves no stray
        // comma.
        out += std::string(firstCanvas ? "\n" : ",\n") + body;
        firstCanvas = false;
    }
    out += "\n  ]";
    // The section's text goes in unchecked: it must be valid JSON, and its key must differ from
    // the keys above.
    for (const IUiDumpSection* section : SceneManager::FindObjectsOfType<IUiDumpSection>())
        out += ",\n  " + Quote(section->DumpSectionKey()) + ": " + section->DumpSection();
    out += "\n}\n";
    return out;
}

} // namespace Loom
