#pragma once

#include "engine/scene/Component.h"
#include "framework/runtime/Singleton.h"

#include <string_view>
#include <vector>

// The sounds the board asks for.
enum class GameplaySound { Move, SingleUndo, ChainUndo, Destination, Star, Teleport, Win };

std::string_view ToString(GameplaySound sound);

// Where the board's sounds and haptic ticks go. The audio feature plugs its player in; tests plug
// in the recording one, which keeps what was asked, in order.
class IGameplayFeedback {
public:
    virtual ~IGameplayFeedback() = default;
    virtual void PlaySound(GameplaySound sound) = 0;
    virtual void HapticTick() = 0;
};

class RecordingGameplayFeedback : public IGameplayFeedback {
public:
    void PlaySound(GameplaySound sound) override { sounds.push_back(sound); }
    void HapticTick() override { ++hapticTicks; }

    std::vector<GameplaySound> sounds;
    int hapticTicks = 0;
};

// The scene's request point for board sounds and haptic ticks: it forwards every request to the
// sink the audio feature (or a test's recorder) plugs in, and keeps nothing itself, so a long
// session does not grow.
class GameplayFeedback : public Loomkit::Runtime::Singleton<GameplayFeedback>, public IGameplayFeedback {
public:
    explicit GameplayFeedback(IGameplayFeedback* sink = nullptr) : sink(sink) {}

    IGameplayFeedback* sink = nullptr;

    void PlaySound(GameplaySound sound) override {
        if (sink != nullptr)
            sink->PlaySound(sound);
    }
    void HapticTick() override {
        if (sink != nullptr)
            sink->HapticTick();
    }
};
