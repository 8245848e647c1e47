#pragma once

#include "engine/base/CallbackList.h"
#include "framework/api/LoomApi.h"
#include "framework/prefs/CustomPP.h"

namespace Loomkit::Settings {

// Whether the board draws a small letter or shape on each source and destination, so players who
// cannot tell two path colours apart can still tell the paths apart. Off unless the player turns it on.
class ColorSymbolsModel {
public:
    Prefs::BoolPP colorSymbolsEnabled{"Loomkit.Settings.ColorSymbols", false};
    // Invoked after every change.
    Loom::CallbackList<> OnRefresh;

    bool Enabled() const { return colorSymbolsEnabled; }
    void Set(bool enabled) {
        colorSymbolsEnabled = enabled;
        Publish();
        OnRefresh.Dispatch();
    }
    // Tells the board the stored setting.
    void Publish() const { Api::LoomApi::colorSymbols = Enabled(); }
    void Toggle() { Set(!Enabled()); }
};

} // namespace Loomkit::Settings
