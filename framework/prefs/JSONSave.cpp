#include "framework/prefs/JSONSave.h"

#include "framework/runtime/RoutineManager.h"

#include <algorithm>
#include <vector>

namespace Loomkit::Utils::Structures {

namespace {
std::vector<PendingSave*>& LiveSaves() {
    static std::vector<PendingSave*> saves;
    return saves;
}
} // namespace

PendingSave::PendingSave() {
    LiveSaves().push_back(this);
}

PendingSave::~PendingSave() {
    std::erase(LiveSaves(), this);
}

void PendingSave::FlushAll() {
    // Copied, so a record made or destroyed while flushing cannot disturb the walk.
    const std::vector<PendingSave*> saves = LiveSaves();
    for (PendingSave* save : saves)
        save->Flush();
}

namespace {
// The brackets still open at the end of `text`, outermost first; none when a bracket does not match.
std::optional<std::string> OpenBrackets(std::string_view text) {
    std::string open;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c);
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '['))
                return std::nullopt;
            open.pop_back();
        }
    }
    if (inString)
        return std::nullopt;
    return open;
}
} // namespace

std::optional<std::string> CloseCutShortJson(std::string_view text) {
    // Only the last few complete values are tried: a cut falls at the end of the text.
    constexpr int TRIES = 16;
    int tries = 0;
    for (std::size_t end = text.size(); end > 0 && tries < TRIES; --end) {
        const char c = text[end - 1];
        if (c != '}' && c != ']')
            continue;
        ++tries;
        const std::string_view prefix = text.substr(0, end);
        const std::optional<std::string> open = OpenBrackets(prefix);
        if (!open || open->empty())
            continue;
        std::string closed(prefix);
        for (auto bracket = open->rbegin(); bracket != open->rend(); ++bracket)
            closed.push_back(*bracket == '{' ? '}' : ']');
        if (nlohmann::ordered_json::accept(closed))
            return closed;
    }
    return std::nullopt;
}

Loom::RoutineHandle StartSaveRoutine(Loom::Routine routine) {
    return Runtime::RoutineManager::StartRoutine(std::move(routine));
}

} // namespace Loomkit::Utils::Structures
