#include "framework/tabs/TabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Loomkit::Tabs {

const char* ToString(TabType tab) {
    switch (tab) {
    case TabType::LevelPacks:
        return "LevelPacks";
    case TabType::Gameplay:
        return "Gameplay";
    case TabType::Marketplace:
        return "Marketplace";
    }
    return "?";
}

int TabView::Index() const {
    return static_cast<int>(GameObject().GetSiblingIndex());
}

// A tab screen draws through its own canvas and takes pointers through its own hit-tester;
// both are switched off with the tab.
void TabView::Activate() {
    tabActive = true;
    if (auto* canvas = GameObject().GetComponent<Loom::Canvas>())
        canvas->SetEnabled(true);
    if (auto* raycaster = GameObject().GetComponent<Loom::GraphicRaycaster>())
        raycaster->SetEnabled(true);
}

void TabView::Deactivate() {
    tabActive = false;
    if (auto* canvas = GameObject().GetComponent<Loom::Canvas>())
        canvas->SetEnabled(false);
    if (auto* raycaster = GameObject().GetComponent<Loom::GraphicRaycaster>())
        raycaster->SetEnabled(false);
}

} // namespace Loomkit::Tabs
