/*
 * Gathers window recipes into one map keyed by window type, which CreateWindow() then searches.
 * Empty entries are skipped silently, repeated ones with an error.
 */
#include "framework/windows/WindowFactory.h"

namespace Loomkit::Windows {

std::vector<WindowTemplate>& WindowResources::All() {
    static std::vector<WindowTemplate> templates;
    return templates;
}

void WindowFactory::ViewAwake() {
    // The factory's own templates go first: on a duplicate type the earlier entry stays, so they
    // win over the shared ones.
    Cache(windowTemplates);
    Cache(WindowResources::All());
}

void WindowFactory::Cache(const std::vector<WindowTemplate>& templates) {
    for (const WindowTemplate& entry : templates) {
        if (entry.IsEmpty())
            continue;
        if (templateMap.contains(entry.type)) {
            Loom::Log::Error("[Windows] " + Context::TypeName(entry.type) +
                             " already cached. Check for duplicates.");
            continue;
        }
        templateMap.emplace(entry.type, entry.recipe);
    }
}

} // namespace Loomkit::Windows
