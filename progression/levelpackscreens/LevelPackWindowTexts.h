#pragma once

// The words of the level pack screens' windows, one block per window, so that the localization
// finds each window's texts in one place. The star counter's own format is
// StarPackLockedWindowConstructor::CounterText.
namespace Loomkit::LevelPacks::WindowTexts {

struct LevelPackLocked {
    static constexpr const char* TITLE = "Pack locked";
    static constexpr const char* NOTE = "Complete the previous pack to unlock this one.";
    static constexpr const char* OK = "OK";
};

struct StarPackLocked {
    static constexpr const char* TITLE = "Collect more stars";
    static constexpr const char* NOTE = "Stars you find in the packs open the next star level.";
    static constexpr const char* OK = "OK";
};

struct CloudSaveLoaded {
    static constexpr const char* TITLE = "Progress restored";
    static constexpr const char* NOTE = "Your saved progress is here. Go on where you left off?";
    static constexpr const char* LOAD = "Go on";
    static constexpr const char* LATER = "Not now";
};

} // namespace Loomkit::LevelPacks::WindowTexts
