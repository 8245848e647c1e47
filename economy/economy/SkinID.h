#pragma once

namespace Loomkit::Economy {

// The skins the game itself names.
class SkinID {
public:
    // In use while the player has chosen no other skin; never stored among the owned skins.
    static constexpr const char* DEFAULT = "default";
    // Every star pack level is played in it, whatever skin is active.
    static constexpr const char* STAR_PACK = "starpack";
};

} // namespace Loomkit::Economy
