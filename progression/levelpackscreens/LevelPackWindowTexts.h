#pragma once

// The localization keys of the level pack screens' windows, one block per window, so that the tables
// find each window's texts in one place. The star counter's own format is
// StarPackLockedWindowConstructor::CounterText.
namespace Loomkit::LevelPacks::WindowTexts {

struct LevelPackLocked {
    static constexpr const char* TITLE = "IDS_PACK_LOCKED_TITLE";
    static constexpr const char* NOTE = "IDS_PACK_LOCKED_NOTE";
    static constexpr const char* OK = "IDS_OK";
};

struct StarPackLocked {
    static constexpr const char* TITLE = "IDS_STAR_LOCKED_TITLE";
    static constexpr const char* NOTE = "IDS_STAR_LOCKED_NOTE";
    static constexpr const char* OK = "IDS_OK";
};

struct CloudSaveLoaded {
    static constexpr const char* TITLE = "IDS_PROGRESS_RESTORED_TITLE";
    static constexpr const char* NOTE = "IDS_PROGRESS_RESTORED_NOTE";
    static constexpr const char* LOAD = "IDS_GO_ON";
    static constexpr const char* LATER = "IDS_NOT_NOW";
};

} // namespace Loomkit::LevelPacks::WindowTexts
