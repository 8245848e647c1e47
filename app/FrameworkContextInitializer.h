#pragma once

#include "framework/audio/AudioPlayerModel.h"
#include "framework/context/IContextModule.h"
#include "framework/context/InjectionBinder.h"

namespace Loomkit::Context {

// Runs last in the application context's start-up: sets the frame rate and the tween room, and
// fills LoomApi. Features that add start-up steps (the start event, the first tab, the first
// level, the daily bonus, the music) add their fields and steps here in the order of the list.
class FrameworkContextInitializer : public IContextInitializer {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int TWEEN_CAPACITY = 500;
    static constexpr int SEQUENCE_CAPACITY = 150;

    // The music track started at the end of start-up.
    static constexpr const char* MUSIC_CLIP = "Music";

    InjectionBinder* injectionBinder = nullptr;
    Audio::AudioPlayerModel* audioPlayerModel = nullptr;
    void Inject(Injector& inject) { inject(injectionBinder)(audioPlayerModel); }

    void InitializeContext() override;
};

} // namespace Loomkit::Context
