#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/api/GameplaySignals.h"
#include "framework/audio/AudioPlayerModel.h"
#include "framework/context/IContextModule.h"
#include "framework/context/InjectionBinder.h"

#include <optional>

namespace Loomkit::Context {

// Runs last in the application context's start-up: logs "AppStart" (with whether the remote
// services' dependencies resolved), sets the frame rate and the tween room, and fills LoomApi. Features that add
// start-up steps (the start event, the first tab, the first level, the daily bonus, the music) add their fields and
// steps here in the order of the list.
class FrameworkContextInitializer : public IContextInitializer {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int TWEEN_CAPACITY = 500;
    static constexpr int SEQUENCE_CAPACITY = 150;

    // Seconds after start-up before the daily bonus window shows.
    static constexpr float DAILY_BONUS_DELAY = 0.5f;

    // The music track started at the end of start-up.
    static constexpr const char* MUSIC_CLIP = "Music";

    // The parameter of "AppStart" that tells whether the remote services' dependencies resolved.
    static constexpr const char* DEPENDENCIES_PARAMETER = "dependenciesResolved";

    InjectionBinder* injectionBinder = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    Audio::AudioPlayerModel* audioPlayerModel = nullptr;
    void Inject(Injector& inject) { inject(injectionBinder)(analyticsService)(audioPlayerModel); }

    // The level the command line asks for (--level); without one a player's start loads the
    // current level of the progress.
    static inline std::optional<Gameplay::LevelID> requestedLevel;

    void InitializeContext() override;
};

} // namespace Loomkit::Context
