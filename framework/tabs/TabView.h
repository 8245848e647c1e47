#pragma once

#include "framework/context/LoomView.h"
#include "framework/tabs/TabType.h"

namespace Loomkit::Tabs {

// One tab screen, a child of the tab container. While inactive it neither draws nor takes
// pointer input.
class TabView : public Context::LoomView {
public:
    TabType tabType = TabType::LevelPacks;

    // Its position among its siblings.
    int Index() const;

    virtual void Activate();
    virtual void Deactivate();
    bool IsTabActive() const { return tabActive; }

private:
    bool tabActive = true;
};

} // namespace Loomkit::Tabs
