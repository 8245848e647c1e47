#pragma once

#include "framework/prefs/CustomPP.h"

namespace Loomkit::Audio {

// The player's two sound settings, kept in the store.
struct AudioSwitch {
    Prefs::BoolPP sfxEnabled{"Loomkit.Audio.SfxEnabled", true};
    Prefs::BoolPP musicEnabled{"Loomkit.Audio.MusicEnabled", true};
};

} // namespace Loomkit::Audio
