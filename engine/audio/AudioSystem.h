#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Loom {

class AudioClip;
class AudioSource;

// The engine's sound: every voice that sources play, on one clock (the main frame loop's game
// time). Once a frame it starts delayed voices whose time has come, ends the voices whose clip
// is over and sends each voice's gain (source volume x one-shot scale x its mixer group's
// volume) to the backend. Without a backend the voices still run on the clock, silently, so
// the game behaves the same with or without a sound device.
class AudioSystem {
public:
    // The same tolerance as timed waits: a frame that lands on a voice's end sees it ended.
    static constexpr double TIME_TOLERANCE = 1e-6;

    static AudioSystem& Main();
    // The audio clock: the main frame loop's game time.
    static double Now();

    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // Replaces the backend (nullptr: silent). The voices that run go on, on the clock, but only
    // voices started from now on reach the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() const { return backend.get(); }

    // Adds the once-a-frame update to `loop`, after the frame's updates, routines and tweens.
    SystemHandle Attach(FrameLoop& loop);
    void Update();

    // Voices, for AudioSource. `delay` seconds from now (0: at once); `main` marks the voice of
    // Play(), which the next Play() replaces; one-shots overlap.
    std::uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                             bool main, float delay);
    // Stops the source's voices (only its main voice when `mainOnly`).
    void StopVoices(const AudioSource& source, bool mainOnly = false);
    // Whether any voice of the source is waiting to start or still playing now.
    bool IsPlaying(const AudioSource& source) const;
    // Voices waiting or playing, of every source.
    std::size_t VoiceCount() const { return voices.size(); }
    // Stops every voice.
    void StopAll();

private:
    struct Voice {
        std::uint64_t id;
        const AudioSource* source;
        std::shared_ptr<const AudioClip> clip;
        float scale;
        bool loop;
        bool main;
        bool started;
        // Started on the current backend (voices of a replaced backend run on silently).
        bool heard;
        double startTime;
        float sentGain;
    };

    float GainOf(const Voice& voice) const;
    bool Over(const Voice& voice, double now) const;
    void Begin(Voice& voice);

    std::unique_ptr<AudioBackend> backend;
    std::vector<Voice> voices;
};

} // namespace Loom
